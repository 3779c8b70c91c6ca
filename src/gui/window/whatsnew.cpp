/*
 * Builds the window that tells what the program offers beyond its help page. WhatsNewText joins
 * the fixed paragraphs into one string, and the constructor turns that into Qt text for a
 * read-only edit that fills the window. The size is set at construction, but the place only at the
 * first show, because it is taken from where the parent window stands at that moment.
 */
#include "gui/window/whatsnew.h"

#include "gui/widgets/font.h"
#include "gui/widgets/qtext.h"
#include "gui/widgets/screenfit.h"
#include "text/cp1251.h"

#include <QBoxLayout>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QShortcut>

namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 560;

// Adjacent literals run together into one paragraph and a comma ends it, so a comma left out
// merges two paragraphs without a compile error.
const char* const kParagraphs[] = {
    "Что нового в программе по сравнению со справкой о работе. Справка описывает конкурс и "
    "работу с заявлением; здесь — то, что программа умеет сверх этого.",

    "Свои данные. Пункт «Открыть данные…» меню «Файл» (Ctrl+O) открывает папку с двумя файлами: "
    "applicants.csv (абитуриенты) и applications.csv (их заявления) — в том виде, в каком их "
    "сохраняет программа или пишет abitron-cli. Оба файла сначала проверяются целиком; если "
    "в них есть ошибки, программа называет файл, строку и ошибку, а данные в окне не "
    "меняются. «Встроенные данные» возвращают день, встроенный в программу. Ваше "
    "зарегистрированное заявление относится к прежним данным: после открытия зарегистрируйте "
    "его снова — форма сохраняет введённое.",

    "Сохранение. Пункт «Сохранить списки…» меню «Файл» (Ctrl+S) записывает в папку данные (вместе "
    "с "
    "вашим заявлением E001), а после формирования конкурсной ситуации — и её списки: lists.csv, "
    "reserve.csv, stats.csv, passing.csv. Файлы с теми же именами заменяются только после "
    "вопроса; папку, которой ещё нет, программа создаёт, спросив вас. Долгая загрузка или "
    "запись показывает ход работы и может быть отменена.",

    "Ваши шансы. После каждого формирования конкурсной ситуации подсказка строки приоритета, "
    "окрашенной в зелёный или красный цвет, объясняет итог: место в списке, проходной балл "
    "последнего в плане и ваш запас, чего не хватает и что решило дело. Пункт «Мои шансы…» "
    "меню «Конкурс» (F8) показывает все ваши специальности сразу в трёх режимах; подсказка каждой "
    "ячейки объясняет её, Ctrl+C копирует строку. Расчёт ведётся на копии списков и ничего в "
    "главном окне не меняет.",

    "Графики. Пункт «Графики…» меню «Конкурс» (F9) показывает конкурс по специальностям (заявлений "
    "на "
    "одно место и заполнение плана) и распределение баллов выбранной специальности с "
    "проходным баллом и вашей суммой; «Сохранить картинку…» записывает страницу в PNG или "
    "SVG.",

    "Свои строки в списках выделены полужирным шрифтом; подсказка вкладки специальности "
    "называет её полностью.",

    "Клавиши. F1 — справка о работе; F5, F6, F7 — три режима формирования конкурсной "
    "ситуации; F8 — «Мои шансы»; F9 — «Графики»; Ctrl+Q — выход; F10 или Alt — меню, "
    "подчёркнутая буква — пункт меню.",

    "Оформление. Программа следует тёмной теме рабочего стола, не меняя своих цветов; на "
    "маленьком экране страницы окна прокручиваются; поля и кнопки названы для программ "
    "экранного доступа.",

    "Командная строка. abitron-cli проводит тот же конкурс без окна и выводит таблицы CSV: "
    "lists, reserve, stats, passing и explain (почему заявление проходит или нет) для "
    "режимов prikaz-or, prikaz-kop и konk, данные (dataset) и синтетические наборы данных "
    "любого размера (synth). Подробности: abitron-cli --help и man abitron-cli.",
};

} // namespace

std::string WhatsNewText() {
    std::string text;
    for (const char* p : kParagraphs) {
        // The separator goes in before a paragraph, and not before the first, so the text neither
        // begins nor ends with an empty line: nine paragraphs get eight separators.
        if (!text.empty())
            text += "\n\n";
        text += W(p);
    }
    return text;
}

// Qt::Window makes this a separate window although it has a parent; the parent still owns it, and
// showEvent reads its position.
TFormWhatsNew::TFormWhatsNew(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName("FormWhatsNew");
    setWindowTitle(Q(W("Что нового")));
    setFont(ProgramFont());
    resize(kWidth, kHeight);
    Text_ = new QPlainTextEdit(this);
    Text_->setObjectName("WhatsNewText");
    Text_->setReadOnly(true);
    Text_->setPlainText(Q(WhatsNewText()));
    // Reuses the title set above, so setWindowTitle has to come first or the accessible name would
    // be empty.
    Text_->setAccessibleName(windowTitle());
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addWidget(Text_);
    // A plain QWidget, unlike a QDialog, does not close on Escape by itself. The shortcut works
    // for the whole window, so also while the text holds the focus.
    auto* close = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(close, &QShortcut::activated, this, &QWidget::close);
}

void TFormWhatsNew::showEvent(QShowEvent* event) {
    // Later shows leave the window where the user moved it. With the parent's frame at (100, 80)
    // the corner asked for is (160, 140); without a parent it is the current position.
    if (!Placed_) {
        Placed_ = true;
        const QWidget* main = parentWidget();
        KeepOnScreen(this, main ? main->frameGeometry().topLeft() + QPoint(60, 60) : pos());
    }
    QWidget::showEvent(event);
}
