#!/usr/bin/env python3
"""Reads a workbook the way another program would, with nothing of the suite: every XML part of
the package must be well-formed XML 1.0 (expat refuses stray bytes and forbidden characters).
Prints one JSON object: the sheet names and, per sheet, each cell's text as stored (shared
strings resolved, escapes left as they stand). Exits 1 with the reason when a part is refused.
With --calculation before the file, prints instead the workbook's calculation properties: the
attributes of its calcPr element, or null when it has none."""
import json
import sys
import zipfile
import xml.etree.ElementTree as ET

MAIN = "{http://schemas.openxmlformats.org/spreadsheetml/2006/main}"
REL = "{http://schemas.openxmlformats.org/officeDocument/2006/relationships}"


def text_of(item):
    return "".join(t.text or "" for t in item.iter(MAIN + "t"))


def main(path, calculation=False):
    parts = {}
    with zipfile.ZipFile(path) as package:
        for name in package.namelist():
            if name.endswith(".xml") or name.endswith(".rels"):
                try:
                    parts[name] = ET.fromstring(package.read(name))
                except ET.ParseError as error:
                    print(f"{name}: {error}")
                    return 1
    shared = []
    if "xl/sharedStrings.xml" in parts:
        shared = [text_of(si) for si in parts["xl/sharedStrings.xml"].iter(MAIN + "si")]
    targets = {}
    for rel in parts.get("xl/_rels/workbook.xml.rels", ET.Element("r")):
        targets[rel.get("Id")] = "xl/" + rel.get("Target").lstrip("/").removeprefix("xl/")
    if calculation:
        calc = parts["xl/workbook.xml"].find(MAIN + "calcPr")
        print(json.dumps(None if calc is None else dict(calc.attrib)))
        return 0
    names, cells = [], {}
    for sheet in parts["xl/workbook.xml"].iter(MAIN + "sheet"):
        name = sheet.get("name")
        names.append(name)
        cells[name] = {}
        for c in parts[targets[sheet.get(REL + "id")]].iter(MAIN + "c"):
            v = c.find(MAIN + "v")
            if c.get("t") == "s":
                cells[name][c.get("r")] = shared[int(v.text)]
            elif c.get("t") == "inlineStr":
                cells[name][c.get("r")] = text_of(c.find(MAIN + "is"))
            elif v is not None:
                cells[name][c.get("r")] = v.text
    print(json.dumps({"sheets": names, "cells": cells}, ensure_ascii=False))
    return 0


if __name__ == "__main__":
    if sys.argv[1] == "--calculation":
        sys.exit(main(sys.argv[2], calculation=True))
    sys.exit(main(sys.argv[1]))
