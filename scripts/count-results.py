"""Adds up the JUnit files that the test stages leave and prints the closing line; exits with 1
when anything failed."""
import pathlib
import sys
import xml.etree.ElementTree as ElementTree

results = pathlib.Path(sys.argv[1])
failed_stages = int(sys.argv[2])
passed = failed = skipped = 0
for report in sorted(results.glob("*.xml")):
    cases = list(ElementTree.parse(report).getroot().iter("testcase"))
    # A stage whose results hold no test has tested nothing: that is a failure, not a pass.
    if not cases:
        print(f"{report.name}: no test ran")
        failed += 1
    for case in cases:
        status = case.get("status", "run")
        if case.find("failure") is not None or case.find("error") is not None or status == "fail":
            failed += 1
        elif case.find("skipped") is not None or status in ("notrun", "disabled"):
            skipped += 1
        else:
            passed += 1
# A stage that failed without a failing test (a build error, say) still counts as a failure.
if failed_stages and not failed:
    failed = failed_stages
print(f"Summary: {passed} passed, {failed} failed" + (f", {skipped} skipped" if skipped else ""))
sys.exit(1 if failed else 0)
