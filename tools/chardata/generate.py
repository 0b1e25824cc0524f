#!/usr/bin/env python3
"""Build the committed character tables under resources/chardata/.

Reads Debian-packaged, openly licensed data (see resources/chardata/SOURCES.md)
and writes:

  dictionary.tsv  char, radical, strokes, strokes after the radical, rank
  radicals.tsv    radical, strokes, rank
  initials.tsv    letter, every GBK ideograph whose pinyin starts with it
  words.tsv       word, its initials where a character reads otherwise than alone

Deterministic: the same input files always give byte-identical output.
Run from anywhere:  python3 tools/chardata/generate.py
Prints a self-check at the end and exits non-zero when a check fails.
"""

import bz2
import collections
import os
import struct
import sys
import unicodedata

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
OUT = os.path.join(ROOT, "resources", "chardata")

PY_TABLE = "/usr/share/fcitx5/pinyinhelper/py_table.mb"
PY_STROKE = "/usr/share/fcitx5/pinyinhelper/py_stroke.mb"
GB_CHAR = "/usr/lib/x86_64-linux-gnu/libpinyin/data/gb_char.bin"
GBK_CHAR = "/usr/lib/x86_64-linux-gnu/libpinyin/data/gbk_char.bin"
UNIHAN_READINGS = "/usr/share/unicode/Unihan_Readings.txt.bz2"
UNIHAN_IRG = "/usr/share/unicode/Unihan_IRGSources.txt.bz2"
CJK_RADICALS = "/usr/share/unicode/CJKRadicals.txt"
RIME_STROKE = "/usr/share/rime-data/stroke.dict.yaml"

DICTIONARY_SIZE = 6759
RADICAL_COUNT = 189
TOP_RANK = 9998
LOWEST_RANK = 3232

# The text the program builds from the dictionary must begin with these rows.
LEADING_CHARS = "的一国在人了"

# GB2312 level-2 characters left out to reach 6759 rows: four dialect words
# (劐 huo "to slit", 墚 liang "loess ridge", 谝 pian "to brag", 侉 kua
# "rustic accent") that have the lowest count in the frequency corpus and are
# not needed for drug names, diagnoses, addresses or personal names.
DROPPED_CHARS = "劐墚谝侉"

# Pinyin initial overrides: the first reading of the pinyin table is right
# for everyday text, but these characters are read differently in the names
# of drugs, herbs and acupoints, which is what users search for.
INITIAL_OVERRIDES = {
    "参": "s",  # 人参 党参 丹参 玄参 苦参 沙参: shen (table first gives can)
    "术": "z",  # 白术 苍术 莪术: zhu (table first gives shu)
    "枸": "g",  # 枸杞子: gou (table first gives ju)
    "藏": "z",  # 藏红花 藏青果: zang (table first gives cang)
    "重": "c",  # 重楼, 重组人胰岛素 / 干扰素: chong (table first gives zhong)
    "卡": "k",  # 卡托普利 卡马西平 卡介苗: ka (table first gives qia)
    "行": "x",  # 王不留行, 行气 行军散: xing (table first gives hang)
    "俞": "s",  # acupoints 肺俞 心俞 肾俞: shu (table first gives yu)
    "壳": "q",  # 枳壳: qiao (table first gives ke)
    "吡": "b",  # 吡拉西坦 吡喹酮 吡格列酮: bi (table first gives pi)
    "椹": "s",  # 桑椹: shen (table first gives zhen)
    "膀": "p",  # 膀胱, 膀胱俞: pang (table first gives bang)
}

# Words whose reading of a character differs from the character's own letter
# above; the program gives a name the word's initials wherever the word stands
# in it. Written to words.tsv.
WORD_READINGS = {
    "重感": "zg",  # 重感灵片: zhong (重 alone gives c, as in 重楼 and 重组)
}

# Initial numbers used by the pinyin table: 0 means no consonant (the letter
# then comes from the final), the rest map to the first letter of the initial.
TABLE_INITIALS = {
    1: "b", 2: "c", 3: "c", 4: "d", 5: "f", 6: "g", 7: "h", 8: "j", 9: "k",
    10: "l", 11: "m", 12: "n", 14: "p", 15: "q", 16: "r", 17: "s", 18: "s",
    19: "t", 20: "w", 21: "x", 22: "y", 23: "z", 24: "z",
}
# Finals of syllables with no consonant: a ai an ang ao / e ei en eng er /
# ng (嗯) / o ou.
TABLE_ZERO_FINALS = {
    1: "a", 2: "a", 3: "a", 4: "a", 5: "a",
    6: "e", 7: "e", 8: "e", 9: "e", 10: "e",
    22: "n", 24: "o", 25: "o", 26: "o",
}
LETTERS = "abcdefghjklmnopqrstwxyz"

# Stroke sequences of the pinyin helper's table that are plainly wrong; the
# second source has the right one (see stroke-disagreements.txt).
STROKE_FIXES = {
    "奕": "413234134",       # 亦 + 大: the last stroke of 大 is a 捺 (4), not 2
    "獒": "11215331341344",  # 敖 (1121533134, as the same table gives it) + 犬
}


# ---------------------------------------------------------------- readers

def read_pinyin_table():
    """char -> list of (initial number, final number, tone)."""
    data = open(PY_TABLE, "rb").read()
    table = {}
    pos = 0
    while pos < len(data):
        size = data[pos]
        ch = data[pos + 1:pos + 1 + size].decode("utf-8")
        pos += 1 + size
        count = data[pos]
        pos += 1
        table[ch] = [tuple(data[pos + 3 * i:pos + 3 * i + 3]) for i in range(count)]
        pos += 3 * count
    return table


def table_letter(reading):
    initial, final, _ = reading
    if initial == 0:
        return TABLE_ZERO_FINALS.get(final)
    return TABLE_INITIALS.get(initial)


def read_unihan_mandarin():
    result = {}
    with bz2.open(UNIHAN_READINGS, "rt", encoding="utf-8") as f:
        for line in f:
            if line.startswith("#") or "\tkMandarin\t" not in line:
                continue
            code, _, value = line.rstrip("\n").split("\t")
            result[chr(int(code[2:], 16))] = value.split()[0]
    return result


def read_strokes(apply_fixes=True):
    """char -> stroke digits from the pinyin helper's stroke table."""
    strokes = {}
    with open(PY_STROKE, encoding="utf-8") as f:
        for line in f:
            digits, ch = line.rstrip("\n").split(" ")
            strokes.setdefault(ch, digits)
    if apply_fixes:
        strokes.update(STROKE_FIXES)
    return strokes


def read_rime_strokes():
    letters = {"h": "1", "s": "2", "p": "3", "n": "4", "z": "5"}
    strokes = {}
    body = False
    with open(RIME_STROKE, encoding="utf-8") as f:
        for line in f:
            line = line.rstrip("\n")
            if line == "...":
                body = True
                continue
            if not body or not line or line.startswith("#"):
                continue
            parts = line.split("\t")
            if len(parts) < 2 or len(parts[0]) != 1:
                continue
            code = "".join(letters.get(c, "?") for c in parts[1])
            strokes.setdefault(parts[0], []).append(code)
    return strokes


def read_phrase_index(path):
    """Phrase -> summed unigram frequency from a libpinyin phrase index."""
    data = open(path, "rb").read()
    base = 8  # after the file's size and checksum words
    _total, one, two, three = struct.unpack_from("<IIII", data, base)
    offsets = struct.unpack_from("<%dI" % ((two - one - 1) // 4), data, base + one)
    freq = collections.Counter()
    for off in offsets:
        p = base + two + off
        if p >= base + three:
            continue
        length = data[p]
        if length == 0:
            continue
        unigram = struct.unpack_from("<I", data, p + 2)[0]
        chars = "".join(chr(c) for c in struct.unpack_from("<%dI" % length, data, p + 6))
        freq[chars] += unigram
    return freq


def char_frequencies():
    """Occurrences of each character: as a word of its own plus inside words."""
    counts = collections.Counter()
    for path in (GB_CHAR, GBK_CHAR):
        for phrase, f in read_phrase_index(path).items():
            for ch in phrase:
                counts[ch] += f
    return counts


def read_rs_unicode():
    """char -> (Kangxi radical number, simplified-form flag)."""
    result = {}
    with bz2.open(UNIHAN_IRG, "rt", encoding="utf-8") as f:
        for line in f:
            if "\tkRSUnicode\t" not in line:
                continue
            code, _, value = line.rstrip("\n").split("\t")
            first = value.split()[0]
            rad = first.split(".")[0]
            result[chr(int(code[2:], 16))] = (int(rad.rstrip("'")), rad.endswith("'"))
    return result


def read_kangxi_radicals():
    """(number, simplified flag) -> the ideograph standing for the radical."""
    result = {}
    for line in open(CJK_RADICALS, encoding="utf-8"):
        line = line.split("#")[0].strip()
        if not line:
            continue
        num, _, ideo = [x.strip() for x in line.split(";")]
        result[(int(num.rstrip("'")), num.endswith("'"))] = chr(int(ideo, 16))
    return result


# ---------------------------------------------------------------- radicals

# Kangxi radicals that the simplified system folds into another radical.
RADICAL_MERGES = {
    6: "乙",    # 亅 (了 予 事) filed with the turning-stroke radical
    11: "人",   # 入
    23: "匚",   # 匸
    35: "夂",   # 夊
    47: "川",   # 巛 shown as 川
    58: "彐",   # 彑
    66: "攵",   # 攴
    71: "无",   # 旡
    89: "爻",
    90: "丬",   # 爿
    96: "王",   # 玉 filed under 王
    122: "罒",  # 网 / ⺲
    125: "耂",  # 老 on top
    129: "聿",
    130: "月",  # 肉 as 月 (a stand-alone 肉 stays 肉, below)
    140: "艹",  # 艸
    146: "西",  # 襾 / 覀
    162: "辶",  # 辵
    163: "阝",  # 邑 on the right
    170: "阝",  # 阜 on the left
    169: "门",
}

# Radical forms that depend on where the component stands, chosen from the
# character's stroke digits: Kangxi number -> (narrow form, its strokes).
POSITIONAL = {
    9: ("亻", "32"),
    18: ("刂", "22"),
    61: ("忄", "442"),
    64: ("扌", "121"),
    85: ("氵", "441"),
    86: ("灬", "4444"),
    87: ("爫", "3443"),
    94: ("犭", "353"),
    113: ("礻", "4524"),
    145: ("衤", "45234"),
    118: ("⺮", "314314"),
    120: ("纟", "551"),
    149: ("讠", "45"),
    167: ("钅", "31115"),
    184: ("饣", "355"),
    93: ("牜", "3121"),
}

# Stroke digits of radical forms that the stroke table lacks or gives for
# the full character only.
RADICAL_STROKES = {
    "亻": "32", "刂": "22", "忄": "442", "扌": "121", "氵": "441", "灬": "4444",
    "爫": "3443", "犭": "353", "礻": "4524", "衤": "45234", "⺮": "314314",
    "纟": "551", "讠": "45", "钅": "31115", "饣": "355", "牜": "3121",
    "阝": "52", "辶": "454", "艹": "122", "罒": "25221", "攵": "3134",
    "丬": "412", "耂": "1213", "彐": "511", "乙": "5", "丨": "2", "丿": "3",
    "丶": "4", "一": "1",
}


# Radicals are shown in simplified form only.
SIMPLIFIED_FORMS = {
    "戶": "户", "靑": "青", "黃": "黄", "麥": "麦", "車": "车", "長": "长",
    "見": "见", "貝": "贝", "門": "门", "頁": "页", "風": "风", "飛": "飞",
    "馬": "马", "魚": "鱼", "鳥": "鸟", "鹵": "卤", "齊": "齐", "齒": "齿",
    "龍": "龙", "龜": "龟", "韋": "韦", "黽": "黾",
}

# One radical for a component and its variant: the form that starts most of
# its characters is kept, so that typing the radical's strokes fits them.
VARIANT_MERGES = {
    "牜": "牛", "爫": "爪", "老": "耂", "竹": "⺮", "肉": "月",
    "曰": "日",   # 曹 最 曼 filed with 日
    "行": "彳",   # 街 衔 衍 filed with 彳
    "玄": "亠",   # 玄 率 filed with 亠
}

# Kangxi radicals that simplified dictionaries do not keep as radicals:
# their characters go under the single-stroke radical of their first stroke
# (一 丨 丿 丶 乙), as those dictionaries do for characters without a clear
# radical. The smallest remaining groups are folded the same way until the
# table has RADICAL_COUNT radicals (see fold_small_radicals).
FIRST_STROKE_FOLDS = {"禸", "舛", "爻", "鬯", "黹", "无"}
FIRST_STROKE_RADICAL = {"1": "一", "2": "丨", "3": "丿", "4": "丶", "5": "乙"}

# Radicals never folded by size: the everyday radicals of simplified
# dictionaries that happen to head few GB2312 characters.
KEEP_RADICALS = set("龙鼓鼠鼻齐齿黑黍鼎麻鹿黄麦音首香面革隹雨青非金鱼"
                    "门长飞马龟卤黾风页韦豆血自生")


def positional_form(num, ch, strokes):
    narrow, prefix = POSITIONAL[num]
    if num == 18:  # 刂 stands on the right: the character ends with it
        return narrow if strokes.endswith("22") and len(strokes) > 2 else None
    if num == 86:  # 灬 stands at the bottom
        return narrow if strokes.endswith("4444") and len(strokes) > 4 else None
    if num == 118:  # bamboo is always the top form except 竹 itself
        return narrow if ch != "竹" else None
    return narrow if strokes.startswith(prefix) and len(strokes) > len(prefix) else None


def radical_of(ch, rs, kangxi, strokes):
    num, simplified = rs[ch]
    s = strokes[ch]
    if num in POSITIONAL:
        form = positional_form(num, ch, s)
        if form:
            return form
    if num == 130 and ch == "肉":
        return "肉"
    if num == 125 and ch == "老":
        return "老"
    if num in RADICAL_MERGES:
        return RADICAL_MERGES[num]
    if simplified and (num, True) in kangxi:
        return kangxi[(num, True)]
    return kangxi[(num, False)]


def simple_radical_of(ch, rs, kangxi, strokes):
    r = radical_of(ch, rs, kangxi, strokes)
    r = SIMPLIFIED_FORMS.get(r, r)
    r = VARIANT_MERGES.get(r, r)
    if r in FIRST_STROKE_FOLDS:
        r = FIRST_STROKE_RADICAL[strokes[ch][0]]
    return r


def fold_small_radicals(char_radical, strokes, radical_strokes):
    """Fold the smallest radical groups by first stroke down to RADICAL_COUNT.

    Returns the folded radicals in folding order."""
    folded = []
    while True:
        use = collections.Counter(char_radical.values())
        if len(use) <= RADICAL_COUNT:
            return folded
        candidates = [r for r in use
                      if r not in KEEP_RADICALS and r not in FIRST_STROKE_RADICAL.values()]
        # fewest characters first; among equals the radical with more strokes
        candidates.sort(key=lambda r: (use[r], -len(radical_strokes(r)), r))
        victim = candidates[0]
        folded.append(victim)
        for c, r in char_radical.items():
            if r == victim:
                char_radical[c] = FIRST_STROKE_RADICAL[strokes[c][0]]


# ---------------------------------------------------------------- building

def gb2312_hanzi():
    chars = []
    for lead in range(0xB0, 0xF8):
        for trail in range(0xA1, 0xFF):
            try:
                chars.append(bytes([lead, trail]).decode("gb2312"))
            except UnicodeDecodeError:
                pass
    return chars


def gbk_hanzi():
    chars = []
    for cp in range(0x4E00, 0x9FA6):
        try:
            if len(chr(cp).encode("gbk")) == 2:
                chars.append(chr(cp))
        except UnicodeEncodeError:
            pass
    return chars


def stroke_code(text, dictionary_text):
    """The program's stroke code, used here to check the data."""
    out = []
    n = len(text)
    for i, c in enumerate(text, 1):
        p = dictionary_text.find(c)
        if p < 0:
            continue
        if i == n and n < 5:
            end = dictionary_text.find("&", p + 1)
            out.append(dictionary_text[p + 1:end if end >= 0 else None])
        else:
            out.append(dictionary_text[p + 1:p + 2])
    return "".join(out)


def write_tsv(name, rows):
    path = os.path.join(OUT, name)
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        for row in rows:
            f.write("\t".join(str(x) for x in row) + "\n")


def main():
    os.makedirs(OUT, exist_ok=True)
    failures = []

    def check(ok, what):
        print(("ok    " if ok else "FAIL  ") + what)
        if not ok:
            failures.append(what)

    strokes = read_strokes()
    freq = char_frequencies()
    rs = read_rs_unicode()
    kangxi = read_kangxi_radicals()

    # ---- dictionary order
    gb = gb2312_hanzi()
    rest = [c for c in gb if c not in LEADING_CHARS and c not in DROPPED_CHARS]
    # most frequent first; equal counts keep GB2312 order (pinyin, then radical)
    gb_pos = {c: i for i, c in enumerate(gb)}
    rest.sort(key=lambda c: (-freq[c], gb_pos[c]))
    dropped = [c for c in gb if c in DROPPED_CHARS]
    ordered = list(LEADING_CHARS) + rest

    # ---- stroke cross-check against the second stroke source
    rime = read_rime_strokes()
    helper = read_strokes(apply_fixes=False)
    disagreements = []
    for c in ordered:
        alt = rime.get(c)
        if alt and helper[c] not in alt:
            kept = "fixed (second source)" if c in STROKE_FIXES else "pinyin helper kept"
            disagreements.append((c, helper[c], "/".join(alt), strokes[c], kept))
    with open(os.path.join(HERE, "stroke-disagreements.txt"), "w", encoding="utf-8",
              newline="\n") as f:
        f.write("Dictionary characters whose stroke sequence in the pinyin helper's\n")
        f.write("stroke table is not among those of the rime stroke dictionary.\n")
        f.write("Columns: char, pinyin helper, rime (alternatives separated by /),\n")
        f.write("written to dictionary.tsv, decision.\n")
        f.write("count: %d\n\n" % len(disagreements))
        for row in disagreements:
            f.write("\t".join(row) + "\n")

    # ---- radicals of the dictionary characters
    char_radical = {c: simple_radical_of(c, rs, kangxi, strokes) for c in ordered}
    folded = fold_small_radicals(
        char_radical, strokes, lambda r: RADICAL_STROKES.get(r) or strokes.get(r, ""))
    use = collections.Counter(char_radical.values())
    fixed = ["氵", "艹", "口", "木", "扌"]
    others = sorted((r for r in use if r not in fixed),
                    key=lambda r: (-use[r], len(RADICAL_STROKES.get(r) or strokes.get(r, "")), r))
    radicals = fixed + others
    radical_rows = []
    for i, r in enumerate(radicals):
        rank = 195 - i
        digits = RADICAL_STROKES.get(r) or strokes.get(r)
        radical_rows.append((r, digits, rank))
    rad_strokes = {r: s for r, s, _ in radical_rows}

    dict_rows = []
    for i, c in enumerate(ordered):
        s = strokes[c]
        r = char_radical[c]
        rs_ = rad_strokes.get(r, "")
        query = s[len(rs_):] if rs_ and s.startswith(rs_) and len(s) > len(rs_) else s
        dict_rows.append((c, r, s, query, TOP_RANK - i))

    # ---- initials for every GBK ideograph
    table = read_pinyin_table()
    mandarin = read_unihan_mandarin()
    letter_of = {}
    for c in gbk_hanzi():
        letter = INITIAL_OVERRIDES.get(c)
        if letter is None and c in table:
            letter = table_letter(table[c][0])
        if letter is None and c in mandarin:
            first = unicodedata.normalize("NFD", mandarin[c])[0]
            letter = first if first in LETTERS else None
        if letter:
            letter_of[c] = letter
    lists = collections.OrderedDict((l, []) for l in LETTERS)
    for c in sorted(letter_of):
        lists[letter_of[c]].append(c)

    write_tsv("dictionary.tsv", dict_rows)
    write_tsv("radicals.tsv", radical_rows)
    write_tsv("initials.tsv", [(l, "".join(cs)) for l, cs in lists.items()])
    write_tsv("words.tsv", sorted(WORD_READINGS.items()))

    # ---- self-check
    print("GB2312 hanzi: %d, dictionary rows: %d" % (len(gb), len(dict_rows)))
    print("dropped: %s" % "".join(dropped))
    print("radicals: %d used by the dictionary" % len(radical_rows))
    print("small radical groups folded by first stroke: %s" % " ".join(folded))
    print("GBK ideographs with an initial: %d; without a reading: %s"
          % (len(letter_of), "".join(c for c in gbk_hanzi() if c not in letter_of)))
    print("stroke disagreements with rime: %d" % len(disagreements))
    check(len(dict_rows) == DICTIONARY_SIZE, "dictionary has %d rows" % DICTIONARY_SIZE)
    check(len(radical_rows) == RADICAL_COUNT, "radicals has %d rows (%d)" % (RADICAL_COUNT, len(radical_rows)))
    check(len(dropped) == 4 and all(freq[c] == min(freq[x] for x in gb) for c in dropped),
          "dropped characters %s are GB2312 and among the rarest" % "".join(dropped))
    check(len({r[0] for r in dict_rows}) == len(dict_rows), "dictionary characters distinct")
    check(all(set(r[2]) <= set("12345") and r[2] for r in dict_rows), "strokes are digits 1-5")
    check(dict_rows[-1][4] >= LOWEST_RANK, "lowest rank >= %d" % LOWEST_RANK)
    check(all(r[1] in rad_strokes for r in dict_rows), "every radical listed")
    check(all(set(s) <= set("12345") and s for _, s, _ in radical_rows), "radical strokes are digits")
    check(len({r[2] for r in radical_rows}) == len(radical_rows), "radical ranks distinct")
    text = "".join(c + s + "&" for c, _, s, _, _ in dict_rows)
    check(text.startswith("的32511354&一1&国25112141&在132121&人34&了52&"), "dictionary text start")
    expected_strokes = [
        ("人", "34"), ("参", "54134333"), ("人参", "354134333"), ("当归", "223511"),
        ("甘草", "1122251112"), ("茯苓", "112234454"), ("阿莫西林胶囊", "511131"),
        ("黄芪建中汤【温中补气和里缓急】", "1152442433253"), ("白芍{炒}", "314"),
        ("维生素B1片", "53113"), ("1", "1354"), ("2", "511354"), ("&", "一1"),
        ("0", ""), ("6", ""),
    ]
    for t, want in expected_strokes:
        got = stroke_code(t, text)
        check(got == want, "stroke code %s = %s (got %s)" % (t, want, got))
    expected_radicals = {"河": "氵", "草": "艹", "打": "扌", "他": "亻", "说": "讠",
                         "钱": "钅", "饭": "饣", "红": "纟", "快": "忄", "狗": "犭",
                         "刊": "刂"}
    for c, want in expected_radicals.items():
        check(char_radical.get(c) == want, "radical of %s = %s (got %s)" % (c, want, char_radical.get(c)))
    for c, r, s, q, _ in dict_rows:
        if c == "打":
            check(q == "12", "query of 打 = 12 (got %s)" % q)
        if c == "刊":
            check(q == s, "query of 刊 equals its strokes")

    def initials(t):
        out, i = [], 0
        while i < len(t):
            word = next((w for w in sorted(WORD_READINGS, key=len, reverse=True) if t.startswith(w, i)), None)
            if word:
                out.append(WORD_READINGS[word])
                i += len(word)
                continue
            c = t[i]
            out.append(letter_of.get(c, c.lower() if c.isascii() and c.isalnum() else ""))
            i += 1
        return "".join(out)
    for t, want in [("当归", "dg"), ("人参", "rs"), ("白术", "bz"), ("川芎", "cx"),
                    ("黄芪", "hq"), ("阿莫西林胶囊", "amxljn"), ("维生素", "wss"),
                    ("黄芪建中汤", "hqjzt"), ("温中补气和里缓急", "wzbqhlhj"),
                    ("谷氨酰胺呱龙酸钠颗粒", "gaxaglsnkl"), ("甘草", "gc"), ("茯苓", "fl"),
                    ("大", "d"), ("一", "y"), ("乙", "y"), ("党参丹参", "dsds"),
                    ("枸杞子", "gqz"), ("重楼", "cl"), ("重感灵片", "zglp"), ("重组人胰岛素", "czryds"), ("肺俞", "fs"), ("蛤蚧", "gj"), ("枳壳", "zq"),
                    ("桑椹", "ss"), ("膀胱", "pg"), ("膀胱俞穴", "pgsx")]:
        got = initials(t)
        check(got == want, "initials %s = %s (got %s)" % (t, want, got))
    check(sum(len(v) for v in lists.values()) == len(letter_of), "one letter per character")

    if failures:
        print("%d check(s) failed" % len(failures))
        return 1
    print("all checks passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
