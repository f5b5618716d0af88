"""Draws every picture of the program into the given folder:
toolkit_<id>.bmp, toolkit_<id>.ico, setup_<id>.bmp and setup_100.ico.
    generate_artwork.py OUTPUT_DIR"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from menu_icons import menu_icons  # noqa: E402
from setup_pictures import setup_icon, setup_pictures  # noqa: E402
from toolkit_bitmaps import toolkit_bitmaps  # noqa: E402
from writers import write_bmp, write_ico  # noqa: E402


def main():
    if len(sys.argv) != 2:
        raise SystemExit(__doc__)
    out = sys.argv[1]
    os.makedirs(out, exist_ok=True)
    for rid, picture, bits in toolkit_bitmaps():
        write_bmp(picture, os.path.join(out, "toolkit_%d.bmp" % rid), bits)
    for rid, picture in menu_icons():
        write_ico([picture], os.path.join(out, "toolkit_%d.ico" % rid))
    for rid, picture, bits in setup_pictures():
        write_bmp(picture, os.path.join(out, "setup_%d.bmp" % rid), bits)
    write_ico(setup_icon(), os.path.join(out, "setup_100.ico"))


if __name__ == "__main__":
    main()
