"""Writes pictures in the formats the resource compiler takes: BMP files of a
fixed bit depth and ICO files with 32-bit images and an AND mask."""

import struct

from PIL import Image


def write_bmp(image, path, bits):
    """24-bit true colour, or 8 bits per pixel with a palette fitted to the picture."""
    rgb = image.convert("RGB") if image.mode != "RGBA" else flatten(image)
    if bits == 24:
        rgb.save(path, "BMP")
    elif bits == 8:
        indexed = rgb.quantize(colors=256, method=Image.Quantize.MEDIANCUT,
                               dither=Image.Dither.FLOYDSTEINBERG)
        indexed.save(path, "BMP")
    else:
        raise ValueError("unsupported depth %d" % bits)
    check_bmp(path, image.size, bits)


def flatten(image, background=(0, 0, 0)):
    base = Image.new("RGBA", image.size, background + (255,))
    base.alpha_composite(image)
    return base.convert("RGB")


def check_bmp(path, size, bits):
    with open(path, "rb") as f:
        header = f.read(30)
    width, height, _, depth = struct.unpack("<iiHH", header[18:30])
    if header[:2] != b"BM" or (width, height) != size or depth != bits:
        raise SystemExit("%s: wrote %dx%d at %d bits, wanted %dx%d at %d" %
                         (path, width, height, depth, size[0], size[1], bits))


def icon_image(image):
    """One ICO image: BITMAPINFOHEADER (double height), BGRA rows bottom-up,
    then the 1-bit AND mask (set where the picture is transparent)."""
    image = image.convert("RGBA")
    width, height = image.size
    header = struct.pack("<IiiHHIIiiII", 40, width, height * 2, 1, 32, 0, 0, 0, 0, 0, 0)
    pixels = image.load()
    colour = bytearray()
    for y in range(height - 1, -1, -1):
        for x in range(width):
            r, g, b, a = pixels[x, y]
            colour += bytes((b, g, r, a))
    row_bytes = ((width + 31) // 32) * 4
    mask = bytearray()
    for y in range(height - 1, -1, -1):
        row = bytearray(row_bytes)
        for x in range(width):
            if pixels[x, y][3] < 128:
                row[x // 8] |= 0x80 >> (x % 8)
        mask += row
    return header + bytes(colour) + bytes(mask)


def write_ico(images, path):
    """An icon file holding the given square RGBA pictures."""
    blobs = [icon_image(image) for image in images]
    out = bytearray(struct.pack("<HHH", 0, 1, len(blobs)))
    offset = 6 + 16 * len(blobs)
    for image, blob in zip(images, blobs):
        w, h = image.size
        out += struct.pack("<BBBBHHII", w % 256, h % 256, 0, 0, 1, 32, len(blob), offset)
        offset += len(blob)
    for blob in blobs:
        out += blob
    with open(path, "wb") as f:
        f.write(out)
