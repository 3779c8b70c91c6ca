// abitron-gen: writes the embedded dataset's source, src/data/dataset_lines.cpp.
//   abitron-gen <output file>      the dataset of the program (scale 1, fixed seed)
//   abitron-gen <output file> N    N times as many applicants and applications
#include "gen/generator.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>

int main(int argc, char* argv[]) {
    if (argc < 2 || argc > 3) {
        std::cerr << "usage: abitron-gen <output file> [scale]\n";
        return 2;
    }
    const int scale = argc == 3 ? std::atoi(argv[2]) : 1;
    if (scale < 1) {
        std::cerr << "abitron-gen: the scale must be a positive integer\n";
        return 2;
    }
    const std::string text = DatasetSource(Generate(scale, kDatasetSeed));
    std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
    out << text;
    out.close();
    if (!out) {
        std::cerr << "abitron-gen: cannot write " << argv[1] << "\n";
        return 1;
    }
    return 0;
}
