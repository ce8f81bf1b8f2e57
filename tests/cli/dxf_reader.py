#!/usr/bin/python3
"""Reads a DXF drawing with ezdxf, as a CAD program would, and prints what it holds, a line each:
  units INSUNITS
  layer NAME ACI R,G,B        (R,G,B "-" for a layer without a true colour)
  vertex LAYER X Y            every vertex of every polyline and every point, in drawing order
  text LAYER TEXT
Exits with status 1 and the reason when ezdxf cannot read the file or finds errors in it."""
import sys

import ezdxf

try:
    doc = ezdxf.readfile(sys.argv[1])
except (IOError, ezdxf.DXFStructureError) as error:
    print(f"unreadable: {error}")
    sys.exit(1)
audit = doc.audit()
if audit.has_errors:
    for error in audit.errors:
        print(f"error: {error.message}")
    sys.exit(1)
print(f"units {doc.header.get('$INSUNITS', 0)}")
for layer in doc.layers:
    rgb = layer.rgb
    print(f"layer {layer.dxf.name} {layer.dxf.color} " +
          (",".join(str(c) for c in rgb) if rgb is not None else "-"))
for entity in doc.modelspace():
    kind = entity.dxftype()
    if kind == "LWPOLYLINE":
        for x, y in entity.get_points("xy"):
            print(f"vertex {entity.dxf.layer} {x!r} {y!r}")
    elif kind == "POINT":
        print(f"vertex {entity.dxf.layer} {entity.dxf.location.x!r} {entity.dxf.location.y!r}")
    elif kind == "TEXT":
        print(f"text {entity.dxf.layer} {entity.dxf.text}")
    else:
        print(f"other {kind} {entity.dxf.layer}")
