#pragma once
// Helpers of the configuration tests: a recording combo box and readable failure output.
#include "conf/store.h"
#include "support/core_state.h"
#include "text/cp1251.h"

#include <QTest>

#include <string>
#include <vector>

namespace QTest {
// Failure messages show the Windows-1251 texts as readable text.
template <> inline char* toString(const std::string& s) {
    std::string out = "\"";
    out.append(cp::ToUtf8(s)).append("\"");
    return qstrdup(out.c_str());
}
template <> inline char* toString(const std::vector<std::string>& v) {
    std::string out = "{";
    for (size_t i = 0; i < v.size(); ++i)
        out.append(i ? ", \"" : "\"").append(cp::ToUtf8(v[i])).append("\"");
    out.append("}");
    return qstrdup(out.c_str());
}
} // namespace QTest

// A combo box that only keeps what the fill operations do to it.
class TFakeCombo final : public TComboItems {
public:
    explicit TFakeCombo(std::string name = {}) : BoxName(std::move(name)) {}
    void Clear() override {
        Items.clear();
        ++Clears;
    }
    void SetItemIndex(int index) override { ItemIndex = index; }
    void AddItem(const std::string& text) override { Items.push_back(text); }
    int ItemCount() const override { return static_cast<int>(Items.size()); }
    void SetDropDownCount(int count) override { DropDownCount = count; }
    std::string Name() const override { return BoxName; }

    std::string BoxName;
    std::vector<std::string> Items;
    int ItemIndex = -1;
    int DropDownCount = 8; // an untouched box shows eight
    int Clears = 0;
};
