# A view exported as a workbook keeps the grid's numbers as numbers that look as the
# grid shows them (a plus index with its "+"), and its texts without record padding.
# Read back with openpyxl; skipped (77) only when python3 cannot import it.
source "$(dirname "$0")/lib.bash"

# The first python3 that has openpyxl: the one on the path, else Debian's own.
PY=
for p in python3 /usr/bin/python3; do
    if "$p" -c 'import openpyxl' 2>/dev/null; then PY="$p"; break; fi
done
if [ -z "$PY" ]; then
    echo "SKIP: python3 cannot import openpyxl"
    exit 77
fi

expect_ok "create" bw roster create XL --holes 18
expect_ok "ann" bw golfer add XL --first Ann --last Lee --sex F --id 7
expect_ok "bob" bw golfer add XL --first Bob --last Moss --id 123 --phone "555-0101"
expect_ok "cy" bw golfer add XL --first Cy --last Nash --id 9
# Ann: five rounds four under the rating (a plus index); Bob: five rounds of 85.
for d in 2026-05-20 2026-05-15 2026-05-10 2026-05-05 2026-05-01; do
    expect_ok "ann $d" bw score add XL 7 --date "$d" --score 66 --rating 70 --slope 113 --yes
    expect_ok "bob $d" bw score add XL 123 --date "$d" --score 85 --rating 70 --slope 113 --yes
done
expect_ok "calc" bw calc XL --date 2026-06-01
expect_ok "tsv" bw view render XL --format tsv --out "$HOME_DIR/list.txt"
expect_ok "xlsx" bw view render XL --format xlsx --out "$HOME_DIR/list.xlsx"
ls "$HOME_DIR" | grep -q part && fail "a temporary file was left beside the workbook"

"$PY" - "$HOME_DIR/list.txt" "$HOME_DIR/list.xlsx" <<'PY' || fail "workbook cells differ from the grid"
import re, sys, openpyxl

rows = [line.rstrip("\r\n").split("\t") for line in open(sys.argv[1], encoding="utf-8")]
sheet = openpyxl.load_workbook(sys.argv[2]).active
number = re.compile(r"^([+-]?)(\d*)(?:\.(\d+))?$")
bad, seen = [], set()

def expected_format(sign, whole, decimals, value):
    if len(whole) > 1 and whole[0] == "0":
        base = "0" * len(whole)
    else:
        base = "0" if whole else "#"
    if decimals:
        base += "." + "0" * len(decimals)
    return base + ";+" + base if sign == "+" and value else base

heads = rows[0]
for r, row in enumerate(rows):
    for c, text in enumerate(row):
        cell = sheet.cell(row=r + 1, column=c + 1)
        t = text.strip()
        m = number.match(t) if r > 0 else None
        if m and (m.group(2) or m.group(3)):
            sign, whole, decimals = m.groups()
            value = float(t.lstrip("+"))
            if sign == "+":
                value = -value
            fmt = expected_format(sign, whole, decimals, value)
            seen.add((heads[c], fmt))
            if cell.data_type != "n" or abs(cell.value - value) > 1e-9 or cell.number_format != fmt:
                bad.append(f"{heads[c]} row {r}: {t!r} -> {cell.data_type} {cell.value!r} {cell.number_format!r}, wanted {value} {fmt!r}")
        elif t == "":
            if cell.value not in (None, False):
                bad.append(f"{heads[c]} row {r}: blank -> {cell.value!r}")
        elif heads[c] != "Print?" or r == 0:
            if cell.data_type != "s" or cell.value != t:
                bad.append(f"{heads[c]} row {r}: {t!r} -> {cell.data_type} {cell.value!r}")

# The grid's own forms are all there: an index, a plus index, whole handicaps and a
# plus handicap, and an ID number.
for want in [("Index", "0.0"), ("Index", "0.0;+0.0"), ("Hcp", "0"), ("Hcp", "0;+0"), ("ID#", "0")]:
    if want not in seen:
        bad.append(f"no {want[0]} cell with format {want[1]!r}; seen {sorted(seen)}")
if bad:
    print("\n".join(bad))
    sys.exit(1)
PY
finish
