"""The points that ezdxf finds in a drawing: the location of every POINT, the
start of every LINE and the centre of every CIRCLE of the model space, in
drawing order, one "northing easting" line each (exact, as repr gives them).

A drawing that ezdxf refuses to load as a document (a broken table) is read
through its recover module's sections: the entities of the ENTITIES section
that are not in the paper space. The way taken is written to stderr.

    /usr/bin/python3 ezdxf_points.py drawing.dxf
"""
import sys

import ezdxf
from ezdxf import recover

WANTED = {"POINT": "location", "LINE": "start", "CIRCLE": "center"}


def from_document(doc):
    for e in doc.modelspace():
        if e.dxftype() in WANTED:
            yield e.dxf.get(WANTED[e.dxftype()])


def from_sections(path):
    with open(path, "rb") as stream:
        tool = recover.Recover.run(stream)
    for entity in tool.section_dict.get("ENTITIES", [])[1:]:
        name = entity[0].value
        if name not in WANTED or any(t.code == 67 and t.value == 1 for t in entity):
            continue
        yield next(t.value for t in entity if t.code == 10)


def points(path):
    for load, way in ((ezdxf.readfile, "document"), (lambda p: recover.readfile(p)[0], "recovered")):
        try:
            doc = load(path)
        except Exception:
            continue
        print(way, file=sys.stderr)
        return list(from_document(doc))
    print("sections", file=sys.stderr)
    return list(from_sections(path))


if __name__ == "__main__":
    for p in points(sys.argv[1]):
        print(repr(float(p[1])), repr(float(p[0])))
