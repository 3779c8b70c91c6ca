#pragma once
// Values of the user's application computed from the form's texts: certificate average,
// benefit kind, profile and total exam scores.
#include <array>
#include <cstdint>
#include <functional>
#include <string>

// Component names of the eight exam fields, in subject order (mathematics, physics, computer
// science, history, social studies, drawing, Russian, foreign language).
inline constexpr std::array<const char*, 8> EkzNames = {"e140n", "e143n", "e146n", "e149n",
                                                        "e152n", "e155n", "e158n", "e161n"};

// Certificate average times 100 from the counts of marks 5, 4 and 3 (each taken as a 16-bit
// unsigned value): (5x + 4y + 3z) / (x + y + z) * 100, an exact half rounded to even.
// 0 when the counts sum to 0; AttCountsUsable tells beforehand whether the result is sound.
uint16_t AttAverage(const std::string& t5, const std::string& t4, const std::string& t3);
// The largest count of one mark the average can take (the counts are 16-bit).
inline constexpr int32_t kMaxAttCount = UINT16_MAX;
// True when the count text, trimmed, is an integer from 0 to kMaxAttCount (leading zeros
// allowed).
bool AttCountFits(const std::string& text);
// True when the three count texts fit (AttCountFits) and sum to more than 0, so that
// AttAverage neither divides by zero nor truncates.
bool AttCountsUsable(const std::string& t5, const std::string& t4, const std::string& t3);

// The text of an exam field by component name; "0" for a name that is no exam field.
using TEkzBal = std::function<std::string(const std::string& name)>;
// Exam list ("e140n+e143n+e158n") of a specialty, d = faculty + Sep + specialty item text;
// empty when d is empty or names no specialty.
std::string ExamList(const std::string& d);
// Score of the profile exam: the first name of the list (the text before the first "+").
// Texts that are no integer count 0.
uint16_t ProfBalOf(const std::string& examList, const TEkzBal& ekzBal);
// Sum of the scores of every exam of the list; texts that are no integer count 0.
uint16_t SumBalOf(const std::string& examList, const TEkzBal& ekzBal);

// Benefit kind (0 to 3) of the benefit box: 0 for the first item ("Нет") without lookup,
// otherwise the value of the benefit named text in the catalogue, 0 when it has none.
uint16_t LgotaKind(int itemIndex, const std::string& text);
