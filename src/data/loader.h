#pragma once
// Decoder of the packed dataset lines into MA and MB.
#include "data/model.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The character at position v of "0123456789ABCDEF"; "0" for 16 and above.
char HexDigit(uint8_t v);
// Decodes one packed field of the given type (0..10); the empty text for any other type.
std::string DecodeField(int type, const std::string& input);

// The applicant and application lines decoded, before MC is consulted: no global state is
// read or written, so that it may run on any thread.
struct TDecodedData {
    std::vector<TMA> Applicants;
    std::vector<TMB> Applications; // every line with a priority, in order
    std::vector<bool> Long;        // parallel: the line carries all four fields
};
TDecodedData DecodeData(const std::vector<std::string>& linesA,
                        const std::vector<std::string>& linesB);
// Puts decoded lines in place as LoadData does. Needs MC (CreateLists).
void KeepData(TDecodedData&& data);

// Fills MA and MB from the given applicant and application lines. Needs MC (CreateLists):
// application lines that name no list, belong to no applicant or are too short are left out.
void LoadData(const std::vector<std::string>& linesA, const std::vector<std::string>& linesB);
// Fills MA and MB from the embedded dataset.
void LoadData();
// Puts a dataset read from elsewhere (a dataset folder) in place as LoadData does: MA and MB
// replaced, every applicant unplaced, and its applications the ones a registration keeps.
void SetDataset(std::vector<TMA>&& applicants, std::vector<TMB>&& applications);
// Number of dataset applications the last LoadData kept (one per line of a sound dataset):
// the registration cuts MB back to it.
size_t MemoBCount();
