"""Checks that every source file includes only the layers below its own.

    check-layers.py <source root> [<JUnit file>]

The layers, bottom up: model, ports, store, games, session; the platforms (platform/linux,
platform/windows) sit on the session and never include a game's own header. A quoted include
names a file relative to src/ (or, in a platform, relative to that platform's folder). Prints
every include out of place and exits with 1 when there is one; the JUnit file, when named,
holds one test case per layer."""
import pathlib
import re
import sys
from xml.sax.saxutils import escape

ALLOWED = {
    "model": {"model"},
    "ports": {"ports", "model"},
    "store": {"store", "ports", "model"},
    "games": {"games", "ports", "model"},
    "session": {"session", "games", "store", "ports", "model"},
}
CORE = set(ALLOWED)
PLATFORM_MAY_INCLUDE = {"session", "store", "ports", "model"}
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.MULTILINE)


def layer_of(source: pathlib.Path, src: pathlib.Path) -> str:
    parts = source.relative_to(src).parts
    if parts[0] == "platform":
        return "platform/" + parts[1]
    return parts[0]


def misplaced(source: pathlib.Path, src: pathlib.Path):
    layer = layer_of(source, src)
    platform_root = src / layer if layer.startswith("platform/") else None
    for included in INCLUDE.findall(source.read_text(encoding="utf-8")):
        if (source.parent / included).is_file() and not (src / included).is_file():
            target = layer_of((source.parent / included).resolve(), src.resolve())
        elif platform_root is not None and (platform_root / included).is_file():
            continue  # the platform's own files
        elif (src / included).is_file():
            target = pathlib.PurePosixPath(included).parts[0]
        else:
            yield f"{source.relative_to(src)}: includes {included}, which is no file of ours"
            continue
        if layer in CORE:
            if target not in ALLOWED[layer]:
                yield f"{source.relative_to(src)}: {layer} may not include {included}"
        elif target not in PLATFORM_MAY_INCLUDE:
            yield f"{source.relative_to(src)}: a platform may not include {included}"


def main() -> int:
    src = pathlib.Path(sys.argv[1]).resolve()
    faults = {}
    for source in sorted(src.rglob("*")):
        if source.suffix in (".h", ".cpp"):
            faults.setdefault(layer_of(source, src), []).extend(misplaced(source, src))
    for layer_faults in faults.values():
        for fault in layer_faults:
            print(fault)
    if len(sys.argv) > 2:
        cases = []
        for layer, layer_faults in sorted(faults.items()):
            failure = (f'<failure message="{len(layer_faults)} includes out of place">'
                       f"{escape(chr(10).join(layer_faults))}</failure>" if layer_faults else "")
            cases.append(f'<testcase classname="layers" name="{escape(layer)}">{failure}</testcase>')
        total_failed = sum(1 for f in faults.values() if f)
        pathlib.Path(sys.argv[2]).write_text(
            f'<?xml version="1.0" encoding="UTF-8"?>\n<testsuite name="layers" '
            f'tests="{len(cases)}" failures="{total_failed}">{"".join(cases)}</testsuite>\n',
            encoding="utf-8")
    return 1 if any(faults.values()) else 0


if __name__ == "__main__":
    sys.exit(main())
