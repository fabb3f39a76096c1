"""Packages the TrueType faces with their licences and writes the face-name map fonts.xml."""

import os
import shutil

SRC = "/usr/share/fonts/truetype/"
DOC = "/usr/share/doc/"

# packaged file -> (source file, Debian package)
FILES = {
    "NotoSansUI-Regular.ttf": ("noto/NotoSans-Regular.ttf", "fonts-noto-core"),
    "NotoSansUI-Bold.ttf": ("noto/NotoSans-Bold.ttf", "fonts-noto-core"),
    "NotoSansThaiUI-Regular.ttf": ("noto/NotoSansThaiUI-Regular.ttf", "fonts-noto-ui-core"),
    "NotoSansThaiUI-Bold.ttf": ("noto/NotoSansThaiUI-Bold.ttf", "fonts-noto-ui-core"),
    "NotoSansBengaliUI-Regular.ttf": ("noto/NotoSansBengaliUI-Regular.ttf", "fonts-noto-ui-core"),
    "NotoSansBengaliUI-Bold.ttf": ("noto/NotoSansBengaliUI-Bold.ttf", "fonts-noto-ui-core"),
    "NotoSansDevanagariUI-Regular.ttf": ("noto/NotoSansDevanagariUI-Regular.ttf", "fonts-noto-ui-core"),
    "NotoSansDevanagariUI-Bold.ttf": ("noto/NotoSansDevanagariUI-Bold.ttf", "fonts-noto-ui-core"),
    "NotoSansHebrew-Regular.ttf": ("noto/NotoSansHebrew-Regular.ttf", "fonts-noto-core"),
    "NotoSansHebrew-Bold.ttf": ("noto/NotoSansHebrew-Bold.ttf", "fonts-noto-core"),
    "NotoSansKannadaUI-Regular.ttf": ("noto/NotoSansKannadaUI-Regular.ttf", "fonts-noto-ui-core"),
    "NotoSansKannadaUI-Bold.ttf": ("noto/NotoSansKannadaUI-Bold.ttf", "fonts-noto-ui-core"),
    "NotoSansMalayalamUI-Regular.ttf": ("noto/NotoSansMalayalamUI-Regular.ttf", "fonts-noto-ui-core"),
    "NotoSansMalayalamUI-Bold.ttf": ("noto/NotoSansMalayalamUI-Bold.ttf", "fonts-noto-ui-core"),
    "NotoSansTamilUI-Regular.ttf": ("noto/NotoSansTamilUI-Regular.ttf", "fonts-noto-ui-core"),
    "NotoSansTamilUI-Bold.ttf": ("noto/NotoSansTamilUI-Bold.ttf", "fonts-noto-ui-core"),
    "NotoSansTeluguUI-Regular.ttf": ("noto/NotoSansTeluguUI-Regular.ttf", "fonts-noto-ui-core"),
    "NotoSansTeluguUI-Bold.ttf": ("noto/NotoSansTeluguUI-Bold.ttf", "fonts-noto-ui-core"),
    "DejaVuSans.ttf": ("dejavu/DejaVuSans.ttf", "fonts-dejavu-core"),
    "DejaVuSans-Bold.ttf": ("dejavu/DejaVuSans-Bold.ttf", "fonts-dejavu-core"),
    "DejaVuSansCondensed-Bold.ttf": ("dejavu/DejaVuSansCondensed-Bold.ttf", "fonts-dejavu-extra"),
    "Lato-Semibold.ttf": ("lato/Lato-Semibold.ttf", "fonts-lato"),
    "Lato-Bold.ttf": ("lato/Lato-Bold.ttf", "fonts-lato"),
}

NOTO_FAMILIES = ["NotoSansUI", "NotoSansThaiUI", "NotoSansBengaliUI", "NotoSansDevanagariUI", "NotoSansHebrew",
                 "NotoSansKannadaUI", "NotoSansMalayalamUI", "NotoSansTamilUI", "NotoSansTeluguUI"]

# face name asked for -> (file drawn normally, file drawn when the text asks for bold)
FACES = []
for fam in NOTO_FAMILIES:
    FACES.append((fam + "-Regular", fam + "-Regular.ttf", fam + "-Bold.ttf"))
    FACES.append((fam + "-Bold", fam + "-Bold.ttf", fam + "-Bold.ttf"))
    FACES.append((fam, fam + "-Regular.ttf", fam + "-Bold.ttf"))
FACES += [
    ("Verdana", "DejaVuSans.ttf", "DejaVuSans-Bold.ttf"),
    ("Verdana-Bold", "DejaVuSans-Bold.ttf", "DejaVuSans-Bold.ttf"),
    ("Helvetica", "DejaVuSans.ttf", "DejaVuSans-Bold.ttf"),
    ("Helvetica-Bold", "DejaVuSans-Bold.ttf", "DejaVuSans-Bold.ttf"),
    ("Impact", "DejaVuSansCondensed-Bold.ttf", "DejaVuSansCondensed-Bold.ttf"),
    ("SourceSansPro-Semibold", "Lato-Semibold.ttf", "Lato-Bold.ttf"),
    ("SourceSansPro-Bold", "Lato-Bold.ttf", "Lato-Bold.ttf"),
]
DEFAULT = ("DejaVuSans.ttf", "DejaVuSans-Bold.ttf")
# Faces to try, in order, for characters the asked face lacks (the Thai faces carry no Latin letters).
FALLBACK = ["NotoSansUI-Regular.ttf", "NotoSansThaiUI-Regular.ttf", "DejaVuSans.ttf"]


def fonts_xml():
    lines = ['<?xml version="1.0" encoding="utf-8"?>',
             "<!-- Face names that texts ask for, and the packaged files that draw them.",
             "     file: the face drawn normally; bold: the face drawn when a text asks for bold.",
             "     default: the face of a text that names none (the device's own font).",
             "     fallback: faces tried in order for characters the chosen face lacks. -->",
             "<fonts>",
             '  <default file="%s" bold="%s"/>' % DEFAULT]
    for name, f, b in FACES:
        lines.append('  <face name="%s" file="%s" bold="%s"/>' % (name, f, b))
    for f in FALLBACK:
        lines.append('  <fallback file="%s"/>' % f)
    lines.append("</fonts>")
    return "\n".join(lines) + "\n"


def write(out):
    d = os.path.join(out, "assets", "fonts")
    os.makedirs(os.path.join(d, "licenses"), exist_ok=True)
    for dst, (src, _) in FILES.items():
        shutil.copyfile(SRC + src, os.path.join(d, dst))
    for pkg in sorted({p for _, p in FILES.values()}):
        shutil.copyfile(DOC + pkg + "/copyright", os.path.join(d, "licenses", pkg + ".copyright"))
    with open(os.path.join(d, "licenses", "README"), "w", encoding="utf-8", newline="\n") as f:
        f.write("The faces in the folder above are copied unchanged from Debian's font packages; each file here is\n"
                "the copyright and licence notice of one package (SIL Open Font License 1.1 for Noto and Lato,\n"
                "the Bitstream Vera licence and its DejaVu additions for DejaVu).\n\n")
        for dst, (src, pkg) in sorted(FILES.items()):
            f.write("%-34s %-44s %s\n" % (dst, src.split("/")[-1], pkg))
    with open(os.path.join(d, "fonts.xml"), "w", encoding="utf-8", newline="\n") as f:
        f.write(fonts_xml())
