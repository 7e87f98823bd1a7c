#!/usr/bin/env python3
"""Checks sprite SVGs against the subset the game's SVG reader draws and the house size rule.

Usage: check_svg.py FILE_OR_DIR...   Prints one line per problem (file, line, what) and exits 1
when there is any.
"""
import re
import sys
import xml.etree.ElementTree as ET
from pathlib import Path

ELEMENTS = {"svg", "g", "defs", "rect", "circle", "ellipse", "line", "polyline", "polygon",
            "path", "linearGradient", "stop"}
ATTRIBUTES = {"xmlns", "viewBox", "width", "height", "x", "y", "rx", "ry", "cx", "cy", "r",
              "x1", "y1", "x2", "y2", "points", "d", "fill", "stroke", "stroke-width",
              "stroke-linecap", "stroke-linejoin", "opacity", "fill-opacity", "stroke-opacity",
              "transform", "id", "offset", "stop-color", "stop-opacity", "gradientUnits"}
PATH_COMMANDS = set("MLHVCQAZmlhvcqaz")
NS = "{http://www.w3.org/2000/svg}"


def line_of(text, needle):
    index = text.find(needle)
    return text.count("\n", 0, index) + 1 if index >= 0 else 0


def check(path):
    problems = []
    text = path.read_text(encoding="utf-8")

    def report(line, what):
        problems.append(f"{path}:{line}: {what}")

    try:
        root = ET.fromstring(text)
    except ET.ParseError as error:
        report(error.position[0], f"not well-formed XML ({error})")
        return problems
    if root.tag != NS + "svg":
        report(1, "root element is not <svg> in the SVG namespace")
        return problems
    view = root.get("viewBox", "").split()
    if len(view) != 4:
        report(1, "no viewBox of four numbers")
    else:
        w, h = root.get("width"), root.get("height")
        if view[0] != "0" or view[1] != "0":
            report(1, "viewBox does not start at 0 0")
        if w != view[2] or h != view[3]:
            report(1, f"width/height {w} x {h} differ from the viewBox size {view[2]} x {view[3]}")
    defined = set()
    gradients = 0
    for element in root.iter():
        tag = element.tag.replace(NS, "")
        if tag not in ELEMENTS:
            report(line_of(text, "<" + tag), f"element <{tag}> is outside the drawn subset")
            continue
        if tag == "linearGradient":
            gradients += 1
            defined.add(element.get("id"))
        for name, value in element.attrib.items():
            if name not in ATTRIBUTES:
                report(line_of(text, name + "="), f"attribute {name} on <{tag}> is not drawn")
            if value.startswith("url(#"):
                ref = value[5:-1]
                if ref not in defined:
                    report(line_of(text, value), f"{value} is used before it is defined")
        if tag == "path":
            letters = set(re.findall(r"[A-Za-z]", element.get("d", "")))
            if letters - PATH_COMMANDS:
                report(line_of(text, element.get("d", "")), f"path commands {sorted(letters - PATH_COMMANDS)} not drawn")
    if gradients > 1:
        report(1, f"{gradients} gradients; the house style allows one simple linear one")
    return problems


def main(argv):
    files = []
    for arg in argv[1:]:
        p = Path(arg)
        files += sorted(p.rglob("*.svg")) if p.is_dir() else [p]
    problems = [line for f in files for line in check(f)]
    for line in problems:
        print(line)
    print(f"{len(files)} files, {len(problems)} problems")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
