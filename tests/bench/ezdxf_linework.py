#!/usr/bin/python3
"""The peer of `quorvel convert SRC OUT.dxf --linework CODES` for the
benchmark: the same polylines built with ezdxf from a PTS file and a code
table in the form of Layers.Dat (the key in columns 1 to 8, the colour in
20 and 21, the linetype in 30 to 39). Points of one code are joined in file
order; B after the code begins a new line, E ends it, C closes it; a line of
one point is none. Each line is a 3D polyline on its code's layer.

    /usr/bin/python3 ezdxf_linework.py points.pts codes.dat out.dxf
"""
import sys

import ezdxf


def code_table(path):
    codes = {}
    for line in open(path, newline="", encoding="latin-1"):
        line = line.rstrip("\r\n").lstrip(" ")
        key = line[:8].rstrip(" ")
        if key and key == key.upper() and key not in codes:
            codes[key] = (line[19:21].strip() or "7", line[29:39].rstrip() or "CONTINUOUS")
    return codes


def main():
    points, codes_path, out = sys.argv[1:4]
    codes = code_table(codes_path)
    doc = ezdxf.new("R12")
    for name, (colour, linetype) in codes.items():
        if linetype not in doc.linetypes:
            doc.linetypes.add(linetype, pattern=[0.0])
        doc.layers.add(name, color=int(colour), linetype=linetype)
    msp = doc.modelspace()
    open_lines = {}

    def end(code):
        line = open_lines.pop(code, None)
        if line and len(line[0]) >= 2:
            msp.add_polyline3d(line[0], close=line[1] and len(line[0]) > 2,
                               dxfattribs={"layer": code})

    for record in open(points, newline="", encoding="latin-1"):
        fields = record.rstrip("\r\n").split(",", 4)
        if len(fields) < 5:
            continue
        words = fields[4].split()
        code = words[0].upper() if words else ""
        if code not in codes:
            continue
        modifier = words[1].upper() if len(words) > 1 else ""
        if modifier == "B":
            end(code)
        line = open_lines.setdefault(code, [[], False])
        line[0].append((float(fields[2]), float(fields[1]), float(fields[3])))
        if modifier in ("E", "C"):
            line[1] = modifier == "C"
            end(code)
    for code in list(open_lines):
        end(code)
    doc.saveas(out)


if __name__ == "__main__":
    main()
