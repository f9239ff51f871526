#!/usr/bin/env python3
"""Writes the seed corpora of the fuzz targets into fuzz/corpus/<target>/.

The seeds are small files laid out as the program's own files and the outside files
it imports, built here from the same field encoding as the readers expect, so that
the fuzzer starts from inputs that reach deep into each reader. Run it again after
changing it; the files it writes are kept in the tree.
"""
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))
SEP = b"\n=====\n"  # the part separator of support/fuzz_input.h


def tag(kind, letter):
    return bytes([(kind << 5) | (ord(letter) & 0x1F)])


def num(letter, value):
    """A number field in its shortest form; nothing for 0."""
    if value == 0:
        return b""
    if value < 256:
        return tag(0, letter) + bytes([value])
    if value < 65536:
        return tag(1, letter) + struct.pack("<H", value)
    return tag(2, letter) + struct.pack("<I", value)


def byte(letter, value):
    return tag(0, letter) + bytes([value]) if value else b""


def word(letter, value):
    return tag(1, letter) + struct.pack("<H", value)


def text(letter, value):
    return tag(3, letter) + value + b"\0" if value else b""


def key(value):
    return num("\x7f", value)


def shorts(letter, values):
    return tag(5, letter) + bytes([len(values)]) + b"".join(struct.pack("<H", v) for v in values)


def longs(letter, values):
    return tag(6, letter) + bytes([len(values)]) + b"".join(struct.pack("<I", v) for v in values)


def bytes_array(letter, values):
    return tag(4, letter) + bytes([len(values)]) + bytes(values)


def texts(letter, values):
    return tag(7, letter) + bytes([len(values)]) + b"".join(v + b"\0" for v in values)


def record(*fields):
    return b"".join(fields) + b"\0"


def write(target, name, data):
    folder = os.path.join(HERE, "corpus", target)
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name), "wb") as f:
        f.write(data)


# ---- records of the list kinds --------------------------------------------------

ASSOC = record(key(3), byte("t", 1), text("n", b"Oxford Diocesan Guild"), text("a", b"ODG"))
COUNTY = record(key(12), text("n", b"Norfolk"), text("a", b"NFK"))
SAINT = record(key(7), byte("p", 0x21), text("n", b"S Andrew"))
TOWER = record(key(40), text("p", b"Little Snoring"), num("x", 0), num("t", 8123), byte("c", 12), byte("h", 1),
               num("s", 7), byte("b", 8), word("w", 1904), num("e", 5950), num("n", 3320))
PERSON = record(key(300), text("i", b"J"), text("s", b"Smith"), text("f", b"John"), text("t", b"Revd"),
                text("a", b"Jr"), byte("d", 1))
COMP = record(key(70000), num("l", 5040), num("m", 12), num("c", 300), num("a", 301),
              text("i", b"3m"), text("n", b"Middleton's"), text("d", b"123456 W B H"))
METHOD = record(key(12), byte("p", 4 | 16), byte("s", 8), num("x", 0), text("m", b"Cambridge"),
                num("f", 144271), num("n", 2))
METHOD_NAMED_COUNT = record(key(13), byte("s", 8), text("m", b"(12m)"))
STPLX = record(key(8123), text("l", b"Little Snoring"), byte("b", 6), word("t", 1120), word("e", 5950),
               word("n", 3320), shorts("d", [1, 2, 3, 4, 5, 6]))
STPLX_SINGLE_KEYS = record(key(20000), text("l", b"Far Away"), num("m", 1), num("a", 2), num("p", 3),
                           num("i", 4), num("c", 5), num("s", 6))
ALL_TYPES = record(key(5), num("a", 200), num("b", 300), num("c", 70000), text("d", b"abc"),
                   bytes_array("e", [1]), bytes_array("f", [1, 2, 3]), shorts("g", [7]), shorts("h", [1, 2]),
                   longs("i", [70000]), longs("j", [1, 2, 3]), texts("k", [b"one"]), texts("l", [b"a", b"b"]))

KIND_RECORDS = [ASSOC, COUNTY, SAINT, TOWER, PERSON, COMP, METHOD, METHOD_NAMED_COUNT, STPLX,
                STPLX_SINGLE_KEYS, ALL_TYPES]

# list_record: one or more records read one after another.
write("list_record", "kinds", b"".join(KIND_RECORDS))
write("list_record", "key_only", b"\x1f\x05\x00")
write("list_record", "all_types", ALL_TYPES)
write("list_record", "long_text", record(key(1), text("n", b"x" * 5000)))
write("list_record", "high_byte_in_text", record(key(1), tag(3, "n") + b"Caf\xe9 rest\0", num("a", 3)))
write("list_record", "references", record(key(1), text("s", b"Bront&#235;"), text("f", b"&#321;ukasz &#38;#38; &#1048;"),
                                          text("i", b"&#0;&#12&#1114112;&#55296;&"), text("t", b"&#38;" * 800)))
write("list_record", "leading_control", record(key(1), tag(3, "n") + b"\x05after\0"))
write("list_record", "cut_short", TOWER[: len(TOWER) // 2])
write("list_record", "empty_arrays", record(bytes_array("a", []), shorts("b", []), longs("c", []), texts("d", [])))

# ---- the SGML element reader --------------------------------------------------------

NEW_SGML = (b"<k>1996/01/01/2\r\n<a>Oxford Diocesan Guild<t>Little Snoring<tc>Norfolk<td>S Andrew"
            b"<tk>8123<i>t<tw>19-0-16<n>5040<m>Cambridge<mc>Surprise<ms>Major<h>3h 5m\r\n"
            b"<r>John Smith<rb>1-2<r>Mary Jones<rt>Dr<ra>1st peal<rc>\r\n<c>A Composer<ca>An Arranger"
            b"<cm>3 parts<cn>Middleton's\r\n<f>Rung for the\r\nwedding of<f>WITHDRAWN later"
            b"<s>RW 1996 p 123<s>RW again<sc>corrected<v>void<x>extra<zz>unknown\r\n"
            b"<k>1996/01/02\r\n<i>h<tw>15<t>Home<n>5056<m><mn>8<mc>Spliced Surprise<ms>Major\r\n")
OLD_SGML = (b"<q>A<p>1996/01/01/2@8123\r\n<g>Oxford Diocesan Guild<l>Little Snoring, Norfolk<w>19"
            b"<o>Mon Jan 1 1996<r>5040<m>Cambridge<a>Surprise<s>Major<t>3h 5m\r\n"
            b"<b>1<n>J Smith (1st peal)*<b>2-3<n>Mary Jones<c>A Composer<f>footnote<f>WITHDRAWN"
            b"<v>void<x>RW123<@>8124<k>9\r\n"
            b"<q>W false<p>1996/02/03@77<i>h<w>15<l>Hand<b>1-2<n>A Ringer\r\n")
FIRST_RUNG = (b"<n>1<mn>Cambridge<mc>Surprise<ms>Major<f>1/1/1996<hd>2/2/1890<td>Spliced\r\n"
              b"<n>2<mn>Bristol<mc>Surprise<ms>Major<fd>12/3/1950\r\n<n>3<mn>Plain Bob<ms>Minor\r\n")
ODD = b"<<a>>>x<>y<abcdefgh>long tag<f>Jean-\r\nPierre\r\n<f>tab\there<f>Caf\xe9<ms>Maj"

write("element_reader", "new_sgml", NEW_SGML)
write("element_reader", "old_sgml", OLD_SGML)
write("element_reader", "first_rung", FIRST_RUNG)
write("element_reader", "odd_markup", ODD)

# ---- peal files ---------------------------------------------------------------------


def peal(number=None, date=144271, seq=2, rw=0, assoc=3, tower=40, tenor=1904, hand=False, time=185,
         changes=5040, method=12, composer=300, arranger=0, composition=0, conductor=300,
         ringers=(300, 301, 302, 303, 304, 305, 306, 307), notes=b"", old=False):
    head = struct.pack("<H", number or 0) if old else num("\x7f", number or 0)
    tenor_field = num("w", tenor if hand else tenor | 0x8000) if (tenor or not hand) else b""
    wide = any(r > 0xFFFF for r in ringers)
    ringer_field = longs("r", list(ringers)) if wide else shorts("r", list(ringers))
    return (head + num("k", (date * 256 + seq) & 0xFFFFFFFF) + num("s", rw) + byte("a", assoc) + num("t", tower) +
            tenor_field + num("h", time) + num("n", changes) + num("m", method) + num("c", composer) +
            num("j", arranger) + num("d", composition) + num("y", conductor) + ringer_field + notes + b"\0")


NOTES = (text("s", b"Bell News 1901") + text("o", b"corrected ringer") + text("f", b"Rung for the wedding") +
         text("v", b"WITHDRAWN") + text("b", b"1-2") + text("p", b"Dr") + byte("i", 2) + text("p", b"Revd") +
         byte("i", 1) + text("e", b"1st peal") + text("x", b"zz:unknown"))
BOOK = [peal(1, notes=NOTES, rw=1234),
        peal(2, date=144272, seq=0, hand=True, tenor=15, ringers=(300, 301, 302, 303), composition=70000),
        peal(3, date=144273, seq=205, tenor=0, ringers=(), method=0),
        peal(4, ringers=(70000, 1, 0, 2)),
        peal(5, notes=byte("i", 3) + text("b", b"b3") + tag(0, "i") + b"\0" + text("p", b"p0"))]
write("peal_file", "book", b"".join(BOOK))
write("peal_file", "old_layout", b"".join(peal(n, old=True, notes=NOTES if n == 1 else b"") for n in (1, 2, 3)))
write("peal_file", "no_ringers", peal(None, date=144271, seq=2, tenor=0, ringers=(), assoc=0, tower=0,
                                      time=0, changes=0, method=0, composer=0, conductor=0))
write("peal_file", "odd_fields", b"\x1f\x09\x33\x34\x12\x37\x10\x00" + texts("f", [b"fn"]) +
      bytes_array("r", [1, 2]) + shorts("r", [1, 2]) + longs("r", [65536]) + byte("z", 77) + byte("i", 4) +
      text("b", b"b4") + texts("x", [b"a", b"b"]) + b"\0")
write("peal_file", "long_text", text("x", b"a" * 5000) + num("n", 42) + b"\0")
write("peal_file", "references", text("f", b"Zo&#235; Bront&#235; &#38;#38; & &#1048;&#1074;") +
      text("x", b"raw \xe9 \xc3\xab &#101;&#769;") + text("o", b"&#2392;" * 600) + num("n", 42) + b"\0")
write("peal_file", "cut_short", b"".join(BOOK)[:-7])

# peal_book: the same files, and dates and keys at the ends of what a record holds.
for name, data in [("book", b"".join(BOOK)), ("old_layout", b"".join(peal(n, old=True) for n in (1, 2, 3))),
                   ("cut_short", b"".join(BOOK)[:-7])]:
    write("peal_book", name, data)
write("peal_book", "far_dates", b"".join(peal(n, date=d, seq=1) for n, d in
                                        ((1, -8388608), (2, -1), (3, 8388607), (4, -584400), (5, 144271))))
write("peal_book", "far_keys", peal(1, tower=100000000, method=100000000, composer=100000000,
                                    conductor=100000000, ringers=(100000000, 1)))

# ---- list files: index and data, the older pair, the files of a save --------------------


def method_record(k, name, cls=4, stage=8, count=0, first=0, old=False):
    fields = byte("p", cls) + byte("s", stage) + text("m", name) + num("f", first) + num("n", count)
    return (struct.pack("<H", k) if old else key(k)) + fields + b"\0"


METHODS = [b"Bristol", b"Cambridge", b"London", b"Plain Bob", b"Stedman", b"Yorkshire"]


def index_entry(offset, parent, left, right, prev, nxt):
    return struct.pack("<iIIIII", offset, parent, left, right, prev, nxt)


def list_pair(names, start=3, first_offset_zero=False):
    """N.da3 and N.id3 of a list whose entries 1..n are the names, in order, as a chain
    of right children."""
    data = b"\0\0\0" if start == 3 else b"\0"
    offsets = []
    for i, name in enumerate(names, 1):
        offsets.append(len(data))
        data += method_record(i, name, first=144271 if i == 2 else 0, count=12 if i == 3 else 0)
    n = len(names)
    index = index_entry(0, 0, 1 if n else 0, n, n, 1 if n else 0)
    for i in range(1, n + 1):
        index += index_entry(offsets[i - 1], i - 1, 0, i + 1 if i < n else 0, i - 1, i + 1 if i < n else 0)
    return index, data


def old_pair(names):
    data = b"\0\0"
    offsets = []
    for i, name in enumerate(names, 1):
        offsets.append(len(data))
        data += method_record(i, name, old=True)
    n = len(names)
    index = struct.pack("<iHHHHH", 0, 0, 1 if n else 0, n, n, 1 if n else 0)
    for i in range(1, n + 1):
        index += struct.pack("<iHHHHH", offsets[i - 1], i - 1, 0, i + 1 if i < n else 0, i - 1,
                             i + 1 if i < n else 0)
    return index, data


def files(present, search=b"Camb", **parts):
    order = ["id3", "da3", "idx", "dat", "new", "ndx", "old", "odx"]
    mask = sum(1 << i for i, name in enumerate(order) if name in present)
    return SEP.join([bytes([mask]) + search] + [parts.get(name, b"") for name in order])


idx3, dat3 = list_pair(METHODS)
idx_old, dat_old = old_pair(METHODS)
new_idx, new_dat = list_pair(METHODS[:4], start=1)
write("list_index", "pair", files({"id3", "da3"}, id3=idx3, da3=dat3))
write("list_index", "empty", files(set()))
write("list_index", "older_pair", files({"idx", "dat", "da3"}, idx=idx_old, dat=dat_old, da3=b"\0\0\0"))
write("list_index", "older_pair_no_da3", files({"idx", "dat"}, idx=idx_old, dat=dat_old))
write("list_index", "save_cut_after_ndx", files({"id3", "da3", "new", "ndx"}, id3=idx3, da3=dat3,
                                                new=new_dat, ndx=new_idx))
write("list_index", "save_cut_after_rename", files({"new", "ndx", "old", "odx"}, new=new_dat, ndx=new_idx,
                                                   old=dat3, odx=idx3))
write("list_index", "only_previous_generation", files({"old", "odx"}, old=dat3, odx=idx3))
# A damaged index: a loop in the tree, a link out of range, and a record cut short.
loop = bytearray(idx3)
struct.pack_into("<I", loop, 24 * 4 + 12, 2)           # entry 4's right child is 2
struct.pack_into("<I", loop, 24 * 5 + 8, 0x7FFFFFFF)   # entry 5's left child is out of range
write("list_index", "damaged", files({"id3", "da3"}, id3=bytes(loop), da3=dat3[:-4]))
write("list_index", "index_cut", files({"id3", "da3"}, id3=idx3[:24 * 3 + 10], da3=dat3))

# ---- Steeplex: the main tower file, the six name files, the cross-reference -------------

STEEPLEX_NAMES = [b"ST MARY\r\nST JOHN\r\n S ANDREW \r\n", b"CHURCH\r\nCATHEDRAL\r\n", b"NORFOLK\r\nSUFFOLK\r\n",
                  b"NORWICH DIOCESAN ASSOCIATION\r\n\r\nSUFFOLK GUILD\r\n", b"MON 7.30\r\nTUE\r\n",
                  b"OS 133\r\nOS 134"]
STEEPLEX_MAIN = b"".join([STPLX, STPLX_SINGLE_KEYS,
                          record(key(2), text("l", b"Next Door"), byte("b", 8), word("t", 2000),
                                 shorts("d", [0, 1, 0, 2, 1, 1]))])
XREF = struct.pack("<H", 5) + struct.pack("<5H", 0, 40, 0, 7, 65535)
write("steeplex_import", "all_files", SEP.join([STEEPLEX_MAIN] + STEEPLEX_NAMES + [XREF]))
write("steeplex_import", "main_only", STEEPLEX_MAIN)
write("steeplex_import", "names_only", SEP.join([b""] + STEEPLEX_NAMES))
write("steeplex_import", "cut_short", SEP.join([STEEPLEX_MAIN[:-9]] + [n[:-3] for n in STEEPLEX_NAMES] +
                                                [XREF[:-3]]))
write("steeplex_import", "high_bytes", SEP.join([record(key(3), text("l", b"Caf")[:-1] + b"\xe9 x\0")] +
                                                 [b"Z\xfcrich\r\nA\x01B\r\n"] * 6 + [struct.pack("<H", 60000)]))

# ---- equivalence files ----------------------------------------------------------------------

EQ3 = struct.pack("<6I", 10, 20, 11, 20, 20, 30)
EQV = struct.pack("<6H", 1, 2, 3, 2, 2, 1)
write("equivalences", "eq3", SEP.join([b"\x01", EQ3, b""]))
write("equivalences", "eqv_only", SEP.join([b"\x02", b"", EQV]))
write("equivalences", "both", SEP.join([b"\x03", EQ3, EQV]))
write("equivalences", "empty_eq3", SEP.join([b"\x03", b"", EQV]))
write("equivalences", "incomplete_record", SEP.join([b"\x01", EQ3 + b"\x05\x00\x00", b""]))
write("equivalences", "loops", SEP.join([b"\x01", struct.pack("<8I", 1, 2, 2, 3, 3, 1, 4, 4), b""]))

# ---- the methods' import of first-rung dates ------------------------------------------------

write("first_rung_import", "records", FIRST_RUNG)
write("first_rung_import", "existing_entries",
      b"<n>1<mn>Cambridge<mc>Surprise<ms>Major<f>1/1/1996\r\n<n>2<mn>Plain<mc>Bob<ms>Minor<fd>12/3/1950"
      b"<td>1/1/1700\r\n<n>3<mn><mc>Surprise<ms>Major<hd>2/2/1890\r\n<n>4<mn>Grandsire<ms>Triples<f>Spliced\r\n")
write("first_rung_import", "odd_dates_and_stages",
      b"<n>1<mn>Little Bob<mc>Little Treble Place<ms>Doubles & Minor<f>31/2/1999<f>0/0/0\r\n"
      b"<n>2<mn>Double Norwich Court<mc>Bob<ms>Caters and Royal<fx>1/1/2400\r\n<n><n><mn>x<f>1/1/1601")
write("first_rung_import", "not_a_first_rung_file", b"<k>1996/01/01/2<m>Cambridge<mc>Surprise<ms>Major")
write("first_rung_import", "dates_in_several_tags",
      b"<n>1\n<mn>Cambridge<mc>Surprise<ms>Major\n<fd>3/2/1950<td>1/2/1950<hd>2/2/1950\n"
      b"<n>2\n<mn>Bristol<mc>Surprise<ms>Major<f>Spliced<f>10/3/1949\n"
      b"<n>3\n<mn>Yorkshire<mc>Surprise<ms>Major<xd>1/1/1900<d>1/1/1900\n"
      b"<n>4\n<mn>Stedman<ms>Triples<f>nonsense<f>5/5/1850\n<n>5\n<mn>Erin<ms>Triples<f>7/7/1871<f>nonsense\n")

# ---- the peal imports: SGML in both dialects, Zelvor, Quorvin ------------------------------

write("sgml_import", "new_dialect", NEW_SGML.replace(b"1996/01/01/2", b"1996-01-01/2").replace(b"1996/01/02", b"1996-01-02"))
write("sgml_import", "old_dialect", OLD_SGML)
write("sgml_import", "references", b"<k>1996-01-01<n>5040<r>Zo&#235; Bront&#235;<r>\xc5\x81ukasz \xc4\x86wik"
      b"<r>J\xfcrgen M\xfcller<r>Smith &#38;#38; & Sons<f>&#1048;&#1074;&#1072;&#1085; &#12 &#0;\r\n")
write("sgml_import", "old_dialect_check", b"<p>1996/01/01/2@8123<w>19<w>20<p>1996/01/02<w>9<p>1996/02/02@9000\r\n")
write("sgml_import", "new_dialect_handbells",
      b"<k>1997-05-06/1<i>h<tw>15<t>Home<td>S Paul<tc>Norfolk<tk>20000<n>5184<m>Kent<mc>Treble Bob<ms>Major"
      b"<rb>1-2<r>Ann Bell<ra>first<r>Bob Cole<rt>Revd<rc><b>Ann Bell<c>J Smith<ca>A Jones<cn>No 1"
      b"<s>RW 123<s>RW 456<sc>ringer corrected<xq>kept<f>Rung\r\nfor a wedding-\r\nday")
write("sgml_import", "old_dialect_ringers",
      b"<q>A<p>1998/13/45/7@0<i>h<w>15<l>Nowhere<n>before any bell<b>1-2<n>J Smith (1st peal*<b>3-4"
      b"<n>Mary Jones*<c>Nobody Known<o>Wed Jan 1 1997<x>RW1234<zz>odd")

write("zelvor_import", "tower_lines_and_notes",
      b"@0100 Ely, Cambs\r\n01/02/1997 Cambridge Surprise Major\r\n"
      b"02/02/1997 Grandsire Triples \"WITHDRAWN by the band\"\r\n\r\n\r\n03/02/1997 Stedman Caters \"Hoax\"\r\n"
      b"04/02/1997 Plain Bob Major \"falsely scored\"\n05/02/1997 Cambridge Surprise Major \"First peal\"\r\n"
      b"@9999\r\n06/02/1997 Kent Treble Bob Major \"left open\r\n07/02/1997\r\n08/02/1997 Stedman Caters")
write("zelvor_import", "odd_lines", b"@\r\n@00x7\r\n31/02/1997x\"\"\r\n1/1/97 Spliced Surprise Major (8m)\r\n"
      b"\"only a note\"\r\n01/01/2000 Little Bob Minor \"false\"\x01\x02")


def quorvin_record(fields):
    return b"\xb0".join(fields) + b"\0"


def quorvin_fields(**set_fields):
    fields = [b""] * 29
    for k, v in set_fields.items():
        fields[int(k[1:])] = v
    return fields


QUORVIN = (quorvin_record(quorvin_fields(f0=b"Oxford Diocesan Guild", f1=b"Ely", f2=b"Cambridgeshire", f3=b"S Mary",
                                         f4=b"36525", f5=b"24-2-27", f6=b"2", f7=b"58", f8=b"5040", f9=b"Cambridge",
                                         f10=b"Surprise", f11=b"Major", f12=b" JohnSmith ", f13=b"McDonald",
                                         f15=b"Ann Bell", f24=b"4", f25=b"J Jones", f26=b"First peal",
                                         f28=b"Rung for a wedding")) +
           quorvin_record(quorvin_fields(f4=b"0", f5=b"15", f12=b"JohnSmith", f14=b"Ann Bell", f24=b"3")) +
           quorvin_record([b"x"] * 40) +
           quorvin_record(quorvin_fields(f4=b"100.5", f12=b"AnnBell", f13=b"BobCole")) +
           quorvin_record([b"ends the import"]) + quorvin_record(quorvin_fields(f4=b"1")))
write("quorvin_import", "records", QUORVIN)
write("quorvin_import", "short_records", b"\xb0\xb0\xb0")
write("quorvin_import", "cut_short", QUORVIN[:150])

# ---- a list rebuilt from its previous generation ---------------------------------------------

write("list_seed", "previous_generation", dat3)
write("list_seed", "full_save_data", new_dat)
write("list_seed", "cut_short", dat3[:-5])
write("list_seed", "repeated_keys", dat3 + method_record(2, b"Again") + method_record(0, b"No key"))


def assoc_record(k, name, abbrev, kind=1):
    return record(key(k), byte("t", kind), text("n", name), text("a", abbrev))


def tower_record(k, place, county=0, saint=0, bells=8):
    return record(key(k), text("p", place), byte("c", county), byte("s", saint), byte("b", bells),
                  word("w", 1904))


ASSOC_DAT = b"\0\0\0" + b"".join(assoc_record(k, n, a) for k, n, a in
                                  ((1, b"Yorkshire Association", b"YACR"), (2, b"Oxford Diocesan Guild", b"ODG"),
                                   (3, b"Ancient Society of College Youths", b"ASCY")))
TOWER_DAT = b"\0\0\0" + b"".join(tower_record(k, p, c, d) for k, p, c, d in
                                  ((1, b"Little Snoring", 2, 1), (2, b"Ely", 1, 0), (3, b"Little Snoring", 0, 0),
                                   (4, b"Burford", 2, 3)))
for target, dat, again in (("assoc_seed", ASSOC_DAT, assoc_record(2, b"Again", b"AG")),
                           ("tower_seed", TOWER_DAT, tower_record(2, b"Again"))):
    write(target, "previous_generation", dat)
    write(target, "cut_short", dat[:-5])
    write(target, "repeated_keys", dat + again + record(text("n", b"No key")))
