#pragma once
// The texts of the list grids: the ten columns and the cell values, made without a new string
// per cell (the lists are written thousands of cells at a time).
#include <cstdint>
#include <string>

class QLocale;

// The columns of the reserve list and of every specialty grid.
constexpr int kListCols = 10;
// Header text of column 0..9 ("NN", "РегНомер", ...); empty beyond.
const std::string& ColumnCaption(int col);
// Width of column 0..9 in pixels; 0 beyond.
int ColumnWidth(int col);

// "Оригинал" for an original (not 0), "Копия" for a copy.
const std::string& OrigText(uint8_t orig);
// The benefit's display name (empty for none and for unknown kinds).
const std::string& LgotaText(uint16_t kind);
// A number in the shortest general decimal form, Latin digits, with the decimal separator of
// the given locale ("." when Windows-1251 cannot hold it); the one-argument form uses the
// default locale, which is the system's unless the program sets another.
std::string DecimalText(double value, const QLocale& locale);
std::string DecimalText(double value);

// Writes the texts of numbers without a new string per cell. One writer serves one pass over a
// grid.
class TCellText final {
public:
    static constexpr int kSlots = 4;         // numbers of one row that may be held at once
    static constexpr int kRowNumberSlot = 3; // the slot of a row's number; 0 to 2 for its values

    TCellText();
    // OrigText and LgotaText, looked up once per writer.
    const std::string& Orig(uint8_t orig) const { return orig != 0 ? *Original_ : *Copy_; }
    const std::string& Lgota(uint16_t kind) const {
        return *Lgotas_[kind < kLgotas ? kind : kLgotas];
    }
    // Decimal, without leading zeros; followed by one space when marked. Small unmarked values
    // come from a table made once; other texts are written into the buffer of slot (0 to
    // kSlots - 1) and live until the next call with the same slot.
    const std::string& Number(uint32_t value, bool marked = false, int slot = 0);
    // A certificate average times 100, as the average: 433 gives 4.33, 450 4.5, 400 4.
    const std::string& AttBal(uint16_t value);

private:
    static constexpr uint16_t kLgotas = 4; // the benefit kinds with a name (0 has the empty one)
    const std::string* Original_;
    const std::string* Copy_;
    const std::string* Lgotas_[kLgotas + 1]; // the last one empty, for unknown kinds
    std::string Buffers_[kSlots];
    bool FormatChecked_ = false; // the system's number format is looked at once per writer
};
