#include "gui/widgets/tableprint.h"

#include "gui/widgets/font.h"

#include <QFontMetricsF>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

#include <algorithm>
#include <cmath>

namespace {

// On screen the window's font is about 11 pixels high at 96 dots per inch.
constexpr double kScreenDpi = 96.0;
constexpr double kFontPixels = 11.0;
constexpr double kPadding = 3.0; // pixels of a screen between a cell's border and its text
// A4 in portrait with the margins of WriteTablePdf, in pixels of a screen: whether a table
// wants landscape.
constexpr double kPortraitWidth = (210.0 - 2 * 15.0) / 25.4 * kScreenDpi;
const QColor kHeaderFill(0xE4, 0xE4, 0xE4);
const QColor kRule(0xA0, 0xA0, 0xA0);

QString U(const std::string& utf8) {
    return QString::fromStdString(utf8);
}

// The width each column needs, in pixels of a screen: its width in the window, or more where
// its title or a text would be cut (on paper nothing can be scrolled into view).
std::vector<double> ColumnWidths(const TTable& table) {
    QFont font = ProgramFont();
    font.setPixelSize(static_cast<int>(kFontPixels));
    QFont bold = font;
    bold.setBold(true);
    const QFontMetricsF fm(font), bm(bold);
    std::vector<double> widths;
    for (size_t c = 0; c < table.Columns.size(); ++c) {
        double w = std::max<double>(table.Columns[c].Width,
                                    bm.horizontalAdvance(U(table.Columns[c].Title)));
        for (const auto& row : table.Rows)
            if (c < row.size() && !row[c].Text.empty())
                w = std::max(w, fm.horizontalAdvance(U(row[c].Text)));
        widths.push_back(std::ceil(w + 2 * kPadding + 1));
    }
    return widths;
}

// At least 1, so that a table without columns still has a scale.
double TotalWidth(const std::vector<double>& widths) {
    double total = 0;
    for (double w : widths)
        total += w;
    return std::max(total, 1.0);
}

// Sizes in the device's pixels, and the fonts at the table's scale.
struct TGeometry {
    double Unit = 1;  // one pixel of a screen at the table's scale
    double PageW = 0; // the printable area
    double PageH = 0;
    double TableW = 0; // the columns' width: the page's, or less for a narrow table
    double RowH = 0;
    double TitleH = 0;
    double HeadH = 0;         // the heading (title and subtitle) on the first page
    double FootH = 0;         // the page number
    std::vector<double> ColX; // left edge of each column, and the right edge of the last
    QFont Font, Bold, Title;
};

QFont Sized(QFont font, double pixels, bool bold) {
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(pixels))));
    font.setBold(bold);
    return font;
}

TGeometry Measure(const TTable& table, QPagedPaintDevice& device) {
    TGeometry g;
    g.PageW = device.width();
    g.PageH = device.height();
    const double natural = device.logicalDpiX() / kScreenDpi;
    const std::vector<double> widths = ColumnWidths(table);
    const double total = TotalWidth(widths);
    // The window's sizes where they fit, smaller where they do not, in the window's
    // proportions.
    g.Unit = std::min(natural, g.PageW / total);
    g.TableW = g.Unit * total;
    g.ColX.push_back(0);
    for (double w : widths)
        g.ColX.push_back(g.ColX.back() + g.Unit * w);
    g.Font = Sized(ProgramFont(), kFontPixels * g.Unit, false);
    g.Bold = Sized(ProgramFont(), kFontPixels * g.Unit, true);
    g.Title = Sized(ProgramFont(), kFontPixels * 1.4 * g.Unit, true);
    const QFontMetricsF fm(g.Font, &device);
    g.RowH = std::ceil(fm.height() + 2 * kPadding * g.Unit);
    g.TitleH = std::ceil(QFontMetricsF(g.Title, &device).height());
    g.HeadH = std::ceil(g.TitleH + (table.Subtitle.empty() ? 0 : fm.height()) + g.RowH * 0.8);
    g.FootH = std::ceil(fm.height() + g.RowH * 0.5);
    return g;
}

// Rows on the first page and on each further page, at least one each.
int RowsOnPage(const TGeometry& g, bool first) {
    const double room = g.PageH - g.FootH - g.RowH - (first ? g.HeadH : 0);
    return std::max(1, static_cast<int>(room / g.RowH));
}

void DrawCell(QPainter& p, const QRectF& cell, const TTableCell& value, double pad) {
    const QRectF inner = cell.adjusted(pad, 0, -pad, 0);
    const QString text =
        p.fontMetrics().elidedText(U(value.Text), Qt::ElideRight, static_cast<int>(inner.width()));
    // Numbers right-aligned, so that their digits stand under each other.
    const Qt::Alignment align = (value.Number ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
    p.drawText(inner, align | Qt::TextSingleLine, text);
}

void DrawHeader(QPainter& p, const TTable& table, const TGeometry& g, double y, bool edge) {
    p.fillRect(QRectF(0, y, g.TableW, g.RowH), kHeaderFill);
    p.setFont(g.Bold);
    for (size_t c = 0; c < table.Columns.size(); ++c) {
        // A title stands where the values of its column stand.
        TTableCell title = TTableCell::Of(table.Columns[c].Title);
        if (!table.Rows.empty() && c < table.Rows[0].size() && table.Rows[0][c].Number)
            title.Number = 0;
        DrawCell(p, QRectF(g.ColX[c], y, g.ColX[c + 1] - g.ColX[c], g.RowH), title,
                 kPadding * g.Unit);
    }
    p.setPen(QPen(Qt::black, (edge ? 2.0 : 1.0) * g.Unit));
    p.drawLine(QPointF(0, y + g.RowH), QPointF(g.TableW, y + g.RowH));
}

} // namespace

bool WantsLandscape(const TTable& table) {
    return TotalWidth(ColumnWidths(table)) > kPortraitWidth;
}

bool PaintTable(const TTable& table, QPagedPaintDevice& device) {
    QPainter p;
    if (!p.begin(&device))
        return false;
    const TGeometry g = Measure(table, device);
    const int rows = static_cast<int>(table.Rows.size());
    const int first = RowsOnPage(g, true), further = RowsOnPage(g, false);
    const int pages = rows <= first ? 1 : 1 + (rows - first + further - 1) / further;
    const bool headerEdge = table.Edge && *table.Edge == 0;

    int r = 0;
    for (int page = 1; page <= pages; ++page) {
        if (page > 1)
            device.newPage();
        double y = 0;
        p.setPen(Qt::black);
        if (page == 1) {
            p.setFont(g.Title);
            p.drawText(QRectF(0, 0, g.PageW, g.TitleH), Qt::AlignLeft | Qt::TextSingleLine,
                       U(table.Title));
            p.setFont(g.Font);
            if (!table.Subtitle.empty())
                p.drawText(QRectF(0, g.TitleH, g.PageW, g.RowH),
                           Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, U(table.Subtitle));
            y = g.HeadH;
        }
        DrawHeader(p, table, g, y, headerEdge);
        y += g.RowH;
        p.setFont(g.Font);
        const int last = std::min(rows, r + (page == 1 ? first : further));
        for (; r < last; ++r) {
            p.setPen(Qt::black);
            const auto& cells = table.Rows[static_cast<size_t>(r)];
            for (size_t c = 0; c < table.Columns.size() && c < cells.size(); ++c)
                DrawCell(p, QRectF(g.ColX[c], y, g.ColX[c + 1] - g.ColX[c], g.RowH), cells[c],
                         kPadding * g.Unit);
            y += g.RowH;
            const bool edge = table.Edge && *table.Edge == static_cast<size_t>(r) + 1;
            p.setPen(edge ? QPen(Qt::black, 2.0 * g.Unit) : QPen(kRule, 0.5 * g.Unit));
            p.drawLine(QPointF(0, y), QPointF(g.TableW, y));
        }
        p.setPen(Qt::black);
        p.drawText(QRectF(0, g.PageH - g.FootH, g.PageW, g.FootH), Qt::AlignRight | Qt::AlignBottom,
                   QString::fromUtf8("Страница %1 из %2").arg(page).arg(pages));
    }
    return p.end();
}

bool WriteTablePdf(const TTable& table, const QString& path, QString* reason) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        *reason =
            QString::fromUtf8("файл не удаётся открыть на запись (%1)").arg(file.errorString());
        return false;
    }
    bool painted;
    {
        QPdfWriter pdf(&file);
        pdf.setTitle(U(table.Title));
        pdf.setCreator(QString::fromUtf8("Абитрон 2009"));
        pdf.setPageLayout(
            QPageLayout(QPageSize(QPageSize::A4),
                        WantsLandscape(table) ? QPageLayout::Landscape : QPageLayout::Portrait,
                        QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter));
        painted = PaintTable(table, pdf);
    }
    if (!painted || !file.commit()) {
        *reason = painted ? QString::fromUtf8("запись не удалась (%1)").arg(file.errorString())
                          : QString::fromUtf8("страницы не удалось построить");
        file.cancelWriting();
        return false;
    }
    return true;
}
