"""Checks that every source file includes only the layers below its own, and that no code names a
particular game outside that game's folder, the catalogue and the table of games.

    check-layers.py <source root> [<JUnit file>]

The layers, bottom up: model, ports, store, games, session; what both front ends share
(platform/shared) sits on the ports; the front ends (platform/linux, platform/windows) see the
core through the session's one face, session/front_end.h, and never include a game's own header. A quoted include
names a file relative to src/ (or, in a platform, relative to that platform's folder). Prints
every include out of place and exits with 1 when there is one; the JUnit file, when named,
holds one test case per layer, and one for the games' names.

The games' names are read from the table's rows (session/game_table.cpp): each game's catalogue
index, File-menu item and list box. Elsewhere they may only be declared (an enumerator alone on
its line)."""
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
SHARED_PLATFORM = "platform/shared"
SHARED_PLATFORM_MAY_INCLUDE = {SHARED_PLATFORM, "ports", "model"}
FRONT_END_MAY_INCLUDE = {SHARED_PLATFORM, "ports", "model"}
SESSION_FACE = "session/front_end.h"
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.MULTILINE)
GAME_TABLE = "session/game_table.cpp"
GAME_NAME_FIELDS = re.compile(r"\.(?:game|menuItem|list)\s*=\s*(?:\w+::)?(\w+)")
# Where a game may be named: its own folder, the catalogue and the table.
NAMING_ALLOWED = re.compile(r"^(games/|model/catalogue\.|session/game_table\.)")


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
            target = layer_of(src / included, src)
        else:
            yield f"{source.relative_to(src)}: includes {included}, which is no file of ours"
            continue
        if layer in CORE:
            if target not in ALLOWED[layer]:
                yield f"{source.relative_to(src)}: {layer} may not include {included}"
        elif layer == SHARED_PLATFORM:
            if target not in SHARED_PLATFORM_MAY_INCLUDE:
                yield f"{source.relative_to(src)}: {layer} may not include {included}"
        elif target not in FRONT_END_MAY_INCLUDE and included != SESSION_FACE:
            yield (f"{source.relative_to(src)}: a front end may not include {included}; "
                   f"it sees the core through {SESSION_FACE}")


def games_named_outside_the_table(src: pathlib.Path):
    table = src / GAME_TABLE
    if not table.is_file():
        yield f"{GAME_TABLE}: the table of games is missing"
        return
    names = set(GAME_NAME_FIELDS.findall(table.read_text(encoding="utf-8")))
    if not names:
        yield f"{GAME_TABLE}: no game's name found in its rows"
        return
    named = re.compile(r"\b(" + "|".join(sorted(names)) + r")\b")
    declared = re.compile(r"^\s*(" + "|".join(sorted(names)) + r")\s*(=\s*\w+\s*)?,?\s*$")
    for source in sorted(src.rglob("*")):
        relative = source.relative_to(src).as_posix()
        if source.suffix not in (".h", ".cpp") or NAMING_ALLOWED.match(relative):
            continue
        for number, line in enumerate(source.read_text(encoding="utf-8").splitlines(), 1):
            if named.search(line) and not declared.match(line):
                yield f"{relative}:{number}: names a game outside the table: {line.strip()}"


def main() -> int:
    src = pathlib.Path(sys.argv[1]).resolve()
    faults = {}
    for source in sorted(src.rglob("*")):
        if source.suffix in (".h", ".cpp"):
            faults.setdefault(layer_of(source, src), []).extend(misplaced(source, src))
    faults["games named only in the table"] = list(games_named_outside_the_table(src))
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
