#pragma once
// The generator of the embedded admission dataset and of larger synthetic ones.
//
// The committed dataset (src/data/dataset_lines.cpp) is Generate(1, kDatasetSeed) written by
// DatasetSource. To regenerate it after a change here:
//   cmake --build <build dir> --target abitron-regen-dataset
// which runs  abitron-gen <source dir>/src/data/dataset_lines.cpp
// A test regenerates the dataset in memory and compares it byte for byte with the embedded
// lines, so a change of the generator without regeneration (or the reverse) fails the tests.
#include <cstdint>
#include <string>
#include <vector>

// The seed of the embedded dataset.
constexpr uint32_t kDatasetSeed = 20090730;
// Sizes of the embedded dataset (scale 1).
constexpr int kDatasetApplicants = 1948;
constexpr int kDatasetApplications = 7285;

// Packed applicant lines and application lines, as the loader reads them.
struct TGeneratedDataset {
    std::vector<std::string> LinesA;
    std::vector<std::string> LinesB;
};

// scale times the applicants and applications of the embedded dataset over the catalogue's
// specialties (list numbers in the order of MC), with demand per place alike at every scale.
// Registration numbers are distinct while the packed format has enough of them (scale 1 to
// 14) and repeat beyond; "E001", the user's number, never occurs. The same scale and seed
// give the same bytes. Reads the catalogue through the store (attaching it when needed).
TGeneratedDataset Generate(int scale, uint32_t seed);

// The C++ source of src/data/dataset_lines.cpp for a dataset: MemoA() and MemoB() over
// escaped literals with explicit lengths, so that every byte value comes back unchanged.
std::string DatasetSource(const TGeneratedDataset& data);
