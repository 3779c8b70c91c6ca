#!/usr/bin/env python3
"""Writes the fixtures of the published-lists tests: one university's three groups published as
CSV (UTF-8 with commas, UTF-8 with a byte order mark and semicolons, Windows-1251 with tabs),
as an XLSX and an ODS workbook of three sheets, and as one HTML page of three tables, each with
its own column titles; and the today folder every one of them must import to. Run once; the
files are committed and the tests need nothing of this script.

    python3 tests/io/published/make_fixtures.py
"""
import os
import zipfile
from xml.sax.saxutils import escape

HERE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "fixtures")

GROUPS = [
    # id, program, name, category, plan, exams, vacancies_to, sheet / title
    ("09.03.01:general", "09.03.01", "Информатика и вычислительная техника", "general", "3",
     ["Математика", "Информатика и ИКТ", "Русский язык"], "", "ИВТ общий"),
    ("09.03.01:special", "09.03.01", "Информатика и вычислительная техника", "special", "1",
     ["Математика", "Информатика и ИКТ", "Русский язык"], "09.03.01:general", "ИВТ особая"),
    ("01.03.02:general", "01.03.02", "Прикладная математика и информатика", "general", "2",
     ["Математика", "Физика", "Русский язык"], "", "ПМИ"),
]

# Applicants: code, name, consent, pp. Codes are registration numbers or СНИЛС.
PEOPLE = {
    "4012345": ("Иванов Иван Иванович", True, False),
    "123-456-789 00": ("Петрова Анна Сергеевна", False, True),
    "4012399": ("Сидоров Пётр", True, False),
    "4012400": ("", False, False),
    "987-654-321 11": ("Кузнецова Мария", True, True),
    "4012501": ("Орлов Олег", False, False),
    "4012502": ("Белова Ёлка", True, False),
}

# The rows of each group's table in order: code, priority, bvi, scores (or None), achievements,
# total (None: left empty for the importer to sum), status text of an ignored column.
ROWS = [
    [
        ("987-654-321 11", 1, True, [100, 98, 96], 10, 304, "Рекомендован"),
        ("4012345", 1, False, [90, 85, 80], 5, 260, ""),
        ("123-456-789 00", 2, False, [88, 90, 70], 0, 248, "Подано"),
        ("4012399", 2, False, [70, 75, 72], 3, None, ""),
        ("4012400", 1, False, None, 0, 199, ""),
        ("4012502", 3, False, [60, 61, 62], 0, 183, ""),
    ],
    [
        ("4012399", 1, False, [70, 75, 72], 3, 220, "Особое право"),
        ("4012501", 1, False, [55, 50, 65], 0, 170, ""),
    ],
    [
        ("123-456-789 00", 1, False, [88, 77, 70], 0, 235, ""),
        ("4012345", 2, False, [90, 81, 80], 5, 256, ""),
        ("4012502", 1, False, [60, 58, 62], 2, 182, ""),
        ("4012501", 2, False, [55, 60, 65], 0, 180, ""),
    ],
]

# Column layouts: (title, what). what: code, name, prio, consent, total, id, exam0..2, bvi, pp,
# or a fixed text for an ignored column ("#": the row's number).
EXAMS_BY_NAME = "byname"
LAYOUTS = [
    [("№", "#"), ("Уникальный код", "code"), ("ФИО", "name"), ("Приоритет", "prio"),
     (EXAMS_BY_NAME, 0), (EXAMS_BY_NAME, 1), (EXAMS_BY_NAME, 2), ("ИД", "id"),
     ("Сумма конкурсных баллов", "total"), ("Согласие на зачисление", "consent"),
     ("БВИ", "bvi"), ("ПП", "pp"), ("Статус", "status")],
    [("Рег. номер:", "code"), ("Приоритет зачисления", "prio"), ("Поступающий", "name"),
     ("ВИ1", 0), ("ВИ2", 1), ("ВИ3", 2), ("Баллы за ИД", "id"), ("Сумма баллов", "total"),
     ("Оригинал", "consent"), ("Основание приема без ВИ", "bvi"),
     ("Преимущественное право", "pp"), ("Примечание", "status")],
    [("п/п", "#"), ("СНИЛС или уникальный код", "code"), ("Фамилия Имя Отчество", "name"),
     ("Сумма", "total"), ("ВИ 1", 0), ("ВИ 2", 1), ("ВИ 3", 2),
     ("Индивидуальные достижения", "id"), ("Приоритет", "prio"),
     ("Заявление о согласии на зачисление", "consent"), ("Без вступительных испытаний", "bvi"),
     ("пп", "pp")],
    [("Код поступающего*", "code"), ("ФИО", "name"), ("Итого", "total"), ("Предмет 1", 0),
     ("Предмет 2", 1), ("Предмет 3", 2), ("ИД", "id"), ("Приоритет", "prio"),
     ("Согласие", "consent"), ("Основание БВИ", "bvi"), ("Преимущественное право", "pp"),
     ("Статус", "status")],
]
# How each layout writes a yes and a no.
YES_NO = [("да", "нет"), ("Оригинал", "копия"), ("✓", ""), ("+", "-")]
BVI_TEXT = ["да", "Олимпиада", "Победитель ВсОШ", "есть"]


def cells(layout, g, decimal=False, yes_no=None):
    """Header and rows of group g's table as texts."""
    lay = LAYOUTS[layout]
    yes, no = yes_no or YES_NO[layout]
    exams = GROUPS[g][5]
    header = [exams[w] if t == EXAMS_BY_NAME else t for t, w in lay]
    rows = []
    for n, (code, prio, bvi, scores, ach, total, status) in enumerate(ROWS[g], 1):
        name, consent, pp = PEOPLE[code]
        # a name only where the person gave one, and not in every table
        if g == 0 and code == "123-456-789 00":
            name = ""
        out = []
        for t, w in lay:
            if isinstance(w, int):
                v = "" if scores is None else str(scores[w])
            elif w == "#":
                v = str(n)
            elif w == "code":
                v = code
            elif w == "name":
                v = name
            elif w == "prio":
                v = str(prio)
            elif w == "consent":
                v = yes if consent else no
            elif w == "pp":
                v = yes if pp else no
            elif w == "bvi":
                v = BVI_TEXT[layout] if bvi else ("" if layout != 3 else "-")
            elif w == "id":
                v = str(ach) if ach else ""
            elif w == "total":
                v = "" if total is None else (str(total) + (",0" if decimal else ""))
            else:
                v = status
            out.append(v)
        rows.append(out)
    return header, rows


def expected():
    """The today folder all of them import to."""
    def csv(fields):
        def q(f):
            return '"' + f.replace('"', '""') + '"' if any(c in f for c in ',"\n\r') else f
        return ",".join(q(f) for f in fields) + "\n"
    groups = "group,program,name,category,plan,exams,vacancies_to\n"
    for gid, prog, name, cat, plan, exams, to, _ in GROUPS:
        groups += csv([gid, prog, name, cat, plan, ";".join(exams), to])
    order, apps = [], "code,group,priority,bvi,total,scores\n"
    names = {}
    for g, rows in enumerate(ROWS):
        for code, prio, bvi, scores, ach, total, _ in rows:
            if code not in order:
                order.append(code)
            name = PEOPLE[code][0]
            if g == 0 and code == "123-456-789 00":
                name = ""
            if name and not names.get(code):
                names[code] = name
            if total is None:
                total = sum(scores) + ach
            apps += csv([code, GROUPS[g][0], str(prio), "1" if bvi else "0", str(total),
                         "" if scores is None else ";".join(map(str, scores))])
    applicants = "code,name,consent,pp\n"
    for code in order:
        _, consent, pp = PEOPLE[code]
        applicants += csv([code, names.get(code, ""), str(int(consent)), str(int(pp))])
    return groups, applicants, apps


def groups_csv(sources):
    out = "group,program,name,category,plan,exams,vacancies_to,source\n"
    for (gid, prog, name, cat, plan, exams, to, _), src in zip(GROUPS, sources):
        out += ",".join([gid, prog, name, cat, plan, ";".join(exams), to, src]) + "\n"
    return out


def write(path, data, encoding="utf-8"):
    with open(os.path.join(HERE, path), "wb") as f:
        f.write(data if isinstance(data, bytes) else data.encode(encoding))


def csv_text(rows, sep):
    def q(f):
        return '"' + f.replace('"', '""') + '"' if any(c in f for c in sep + '"\n') or f.startswith(" ") else f
    return "".join(sep.join(q(f) for f in r) + "\r\n" for r in rows)


def make_csv():
    # UTF-8 with commas, a title line and an empty line above the header
    h, r = cells(0, 0)
    write("csv/ivt_general.csv", csv_text([["Информатика и вычислительная техника, общий конкурс"],
                                           ["План приема: 3"], [""], h] + r, ","))
    # UTF-8 with a byte order mark, semicolons and decimal commas, like a Russian spreadsheet
    h, r = cells(1, 1, decimal=True)
    write("csv/ivt_special.csv", "\ufeff" + csv_text([["Особая квота; план 1"], h] + r, ";"))
    # Windows-1251, tab-separated (which has no "✓")
    h, r = cells(2, 2, yes_no=("есть", ""))
    write("csv/pmi.tsv", csv_text([h] + r + [[""], ["Всего заявлений: 4"]], "\t"), "cp1251")
    write("csv/groups.csv", groups_csv(["ivt_general.csv", "ivt_special.csv", "pmi.tsv"]))


def col_name(c):
    s = ""
    c += 1
    while c:
        c, r = divmod(c - 1, 26)
        s = chr(65 + r) + s
    return s


STAMP = (2024, 7, 27, 12, 0, 0)


def zip_write(path, parts, first_stored=None):
    with zipfile.ZipFile(os.path.join(HERE, path), "w") as z:
        for name, data in parts:
            info = zipfile.ZipInfo(name, STAMP)
            info.compress_type = zipfile.ZIP_STORED if name == first_stored else zipfile.ZIP_DEFLATED
            z.writestr(info, data.encode("utf-8"))


def make_xlsx():
    strings, index = [], {}

    def sst(s):
        if s not in index:
            index[s] = len(strings)
            strings.append(s)
        return index[s]

    sheets = []
    for g in range(3):
        layout = (g + 1) % 4
        h, rows = cells(layout, g)
        ncol = len(h)
        x = ['<?xml version="1.0" encoding="UTF-8" standalone="yes"?>\n'
             '<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" '
             'xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships">'
             '<sheetData>']
        # the table begins in column B; row 1 a merged title, row 2 the date, row 3 empty
        x.append('<row r="1"><c r="B1" t="s"><v>%d</v></c></row>' % sst(GROUPS[g][2] + " — " + GROUPS[g][7]))
        x.append('<row r="2"><c r="B2" t="inlineStr"><is><t>Дата:</t></is></c>'
                 '<c r="C2" s="1"><v>45500</v></c></row>')
        r = 4
        for k, row in enumerate([h] + rows):
            x.append('<row r="%d" spans="2:%d">' % (r, ncol + 1))
            for c, v in enumerate(row):
                ref = col_name(c + 1) + str(r)
                if v == "":
                    continue
                if k > 0 and v.isdigit() and len(v) < 9:
                    x.append('<c r="%s"><v>%s</v></c>' % (ref, v))
                elif k > 0 and c == 0 and g == 2:
                    # inline strings with a rich-text run, as some exporters write them
                    x.append('<c r="%s" t="inlineStr"><is><r><t>%s</t></r></is></c>' % (ref, escape(v)))
                else:
                    x.append('<c r="%s" t="s"><v>%d</v></c>' % (ref, sst(v)))
            x.append("</row>")
            r += 1
        # after an empty row, a footnote that is no application
        x.append('<row r="%d"><c r="B%d" t="s"><v>%d</v></c></row>' % (r + 1, r + 1, sst("* ИД — индивидуальные достижения")))
        x.append('</sheetData><mergeCells count="1"><mergeCell ref="B1:%s1"/></mergeCells></worksheet>' % col_name(ncol))
        sheets.append("".join(x))
    sst_xml = ('<?xml version="1.0" encoding="UTF-8" standalone="yes"?>\n'
               '<sst xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" count="%d" uniqueCount="%d">' % (len(strings), len(strings))
               + "".join('<si><t xml:space="preserve">%s</t></si>' % escape(s) for s in strings) + "</sst>")
    styles = ('<?xml version="1.0" encoding="UTF-8" standalone="yes"?>\n'
              '<styleSheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">'
              '<numFmts count="1"><numFmt numFmtId="164" formatCode="dd/mm/yyyy"/></numFmts>'
              '<cellXfs count="2"><xf numFmtId="0"/><xf numFmtId="164" applyNumberFormat="1"/></cellXfs>'
              '</styleSheet>')
    workbook = ('<?xml version="1.0" encoding="UTF-8" standalone="yes"?>\n'
                '<workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" '
                'xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships"><sheets>'
                + "".join('<sheet name="%s" sheetId="%d" r:id="rId%d"/>' % (escape(GROUPS[g][7]), g + 1, g + 1) for g in range(3))
                + "</sheets></workbook>")
    rel = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/"
    wb_rels = ('<?xml version="1.0" encoding="UTF-8" standalone="yes"?>\n'
               '<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">'
               + "".join('<Relationship Id="rId%d" Type="%sworksheet" Target="worksheets/sheet%d.xml"/>' % (g + 1, rel, g + 1) for g in range(3))
               + '<Relationship Id="rId8" Type="%ssharedStrings" Target="sharedStrings.xml"/>' % rel
               + '<Relationship Id="rId9" Type="%sstyles" Target="/xl/styles.xml"/>' % rel
               + "</Relationships>")
    root_rels = ('<?xml version="1.0" encoding="UTF-8" standalone="yes"?>\n'
                 '<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">'
                 '<Relationship Id="rId1" Type="%sofficeDocument" Target="xl/workbook.xml"/></Relationships>' % rel)
    types = ('<?xml version="1.0" encoding="UTF-8" standalone="yes"?>\n'
             '<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">'
             '<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>'
             '<Default Extension="xml" ContentType="application/xml"/>'
             '<Override PartName="/xl/workbook.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml"/>'
             + "".join('<Override PartName="/xl/worksheets/sheet%d.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml"/>' % (g + 1) for g in range(3))
             + '<Override PartName="/xl/sharedStrings.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sharedStrings+xml"/>'
             '<Override PartName="/xl/styles.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml"/>'
             "</Types>")
    parts = [("[Content_Types].xml", types), ("_rels/.rels", root_rels), ("xl/workbook.xml", workbook),
             ("xl/_rels/workbook.xml.rels", wb_rels), ("xl/styles.xml", styles), ("xl/sharedStrings.xml", sst_xml)]
    parts += [("xl/worksheets/sheet%d.xml" % (g + 1), sheets[g]) for g in range(3)]
    zip_write("xlsx/lists.xlsx", parts)
    write("xlsx/groups.csv", groups_csv(["lists.xlsx#" + GROUPS[g][7] for g in range(3)]))


def make_ods():
    NS = ('xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0" '
          'xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0" '
          'xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0"')

    def text_cell(v, extra=""):
        if v == "":
            return "<table:table-cell%s/>" % extra
        # a blank inside a text is often written as <text:s/>
        body = "<text:s/>".join(escape(p) for p in v.split(" "))
        return '<table:table-cell office:value-type="string"%s><text:p>%s</text:p></table:table-cell>' % (extra, body)

    def float_cell(v):
        return '<table:table-cell office:value-type="float" office:value="%s"><text:p>%s</text:p></table:table-cell>' % (v, v)

    tables = []
    for g in range(3):
        layout = (g + 2) % 4
        h, rows = cells(layout, g)
        ncol = len(h)
        t = ['<table:table table:name="%s">' % escape(GROUPS[g][7]),
             '<table:table-column table:number-columns-repeated="1024"/>']
        # a title spanning the table, its covered cells, the date as the sheet shows it
        t.append('<table:table-row>' + text_cell(GROUPS[g][2], ' table:number-columns-spanned="%d"' % ncol)
                 + '<table:covered-table-cell table:number-columns-repeated="%d"/>' % (ncol - 1)
                 + '<table:table-cell table:number-columns-repeated="1000"/></table:table-row>')
        t.append('<table:table-row>' + text_cell("На дату:") +
                 '<table:table-cell office:value-type="date" office:date-value="2024-07-27"><text:p>27.07.2024</text:p></table:table-cell>'
                 '</table:table-row>')
        t.append('<table:table-row table:number-rows-repeated="2"><table:table-cell table:number-columns-repeated="1024"/></table:table-row>')
        t.append("<table:table-header-rows><table:table-row>" + "".join(text_cell(v) for v in h)
                 + "</table:table-row></table:table-header-rows>")
        for row in rows:
            t.append("<table:table-row>" + "".join(float_cell(v) if v.isdigit() and len(v) < 9 else text_cell(v) for v in row)
                     + '<table:table-cell table:number-columns-repeated="16000"/></table:table-row>')
        t.append('<table:table-row table:number-rows-repeated="1048000"><table:table-cell table:number-columns-repeated="1024"/></table:table-row>')
        t.append("</table:table>")
        tables.append("".join(t))
    content = ('<?xml version="1.0" encoding="UTF-8"?>\n<office:document-content %s office:version="1.2">'
               '<office:body><office:spreadsheet>%s</office:spreadsheet></office:body></office:document-content>' % (NS, "".join(tables)))
    manifest = ('<?xml version="1.0" encoding="UTF-8"?>\n'
                '<manifest:manifest xmlns:manifest="urn:oasis:names:tc:opendocument:xmlns:manifest:1.0" manifest:version="1.2">'
                '<manifest:file-entry manifest:full-path="/" manifest:media-type="application/vnd.oasis.opendocument.spreadsheet"/>'
                '<manifest:file-entry manifest:full-path="content.xml" manifest:media-type="text/xml"/>'
                '</manifest:manifest>')
    zip_write("ods/lists.ods", [("mimetype", "application/vnd.oasis.opendocument.spreadsheet"),
                                ("META-INF/manifest.xml", manifest), ("content.xml", content)], "mimetype")
    write("ods/groups.csv", groups_csv(["lists.ods#" + GROUPS[g][7] for g in range(3)]))


def make_html():
    out = ['<!DOCTYPE html>\n<html><head><meta charset="utf-8"><title>Списки поступающих</title>'
           '<style>td { padding: 2px }</style><script>var rows = "<table>";</script></head><body>',
           "<h1>Конкурсные списки на 27.07.2024</h1>"]
    for g in range(3):
        layout = (g + 3) % 4
        h, rows = cells(layout, g)
        out.append("<h2>%s (%s), план %s</h2>" % (escape(GROUPS[g][2]), GROUPS[g][3], GROUPS[g][4]))

        def cell(tag, v):
            # blanks of titles broken by <br>, names with a no-break space, ampersands as entities
            v = escape(v).replace(" ", "<br>" if tag == "th" and len(v) > 12 else "&nbsp;" if tag == "td" else " ", 1)
            return "<%s>%s</%s>" % (tag, v, tag)
        if g == 0:  # a header of <th> in <thead>
            out.append('<table class="list"><thead><tr>' + "".join(cell("th", v) for v in h) + "</tr></thead><tbody>")
            out += ["<tr>" + "".join(cell("td", v) for v in r) + "</tr>" for r in rows]
            out.append("</tbody></table>")
        elif g == 1:  # the first row as header, no closing tags for cells and rows
            out.append("<table border=1>\n<tr>" + "".join("<td>%s" % escape(v) for v in h) + "\n")
            out += ["<tr>" + "".join("<td>%s" % escape(v).replace("&amp;", "&amp;amp;") for v in r) + "\n" for r in rows]
            out.append("</table>")
        else:  # a title row spanning the table, and one dividing the list
            out.append('<table><tr><td colspan="%d"><b>Конкурсный список</b></td></tr>' % len(h))
            out.append("<tr>" + "".join(cell("th", v) for v in h) + "</tr>")
            for k, r in enumerate(rows):
                if k == 2:
                    out.append('<tr><td colspan="%d">Продолжение списка</td></tr>' % len(h))
                out.append("<tr>" + "".join(cell("td", v) for v in r) + "</tr>")
            out.append("</table>")
    out.append("<p>Обновлено&nbsp;ежедневно &copy; 2024</p></body></html>\n")
    write("html/lists.html", "\n".join(out))
    write("html/groups.csv", groups_csv(["lists.html#%d" % (g + 1) for g in range(3)]))


def make_bomb():
    """A workbook whose sheet unpacks to 129 MiB of blanks from 130 KB."""
    import zlib
    with zipfile.ZipFile(os.path.join(HERE, "hostile/bomb.xlsx"), "w") as z:
        def put(name, data):
            info = zipfile.ZipInfo(name, STAMP)
            info.compress_type = zipfile.ZIP_DEFLATED
            z.writestr(info, data, compresslevel=9)
        put("xl/workbook.xml", '<workbook><sheets><sheet name="A" r:id="rId1" '
            'xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships"/></sheets></workbook>')
        put("xl/_rels/workbook.xml.rels", '<Relationships><Relationship Id="rId1" Type="x/worksheet" '
            'Target="worksheets/sheet1.xml"/></Relationships>')
        put("xl/worksheets/sheet1.xml", b"<worksheet><sheetData>" + b" " * (129 << 20) + b"</sheetData></worksheet>")


def main():
    for d in ("csv", "xlsx", "ods", "html", "expected", "hostile"):
        os.makedirs(os.path.join(HERE, d), exist_ok=True)
    make_csv()
    make_xlsx()
    make_ods()
    make_html()
    make_bomb()
    g, a, p = expected()
    write("expected/groups.csv", g)
    write("expected/applicants.csv", a)
    write("expected/applications.csv", p)


if __name__ == "__main__":
    main()
