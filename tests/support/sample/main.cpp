// Makes the sample fixtures that test suites share, once per ctest run:
//   samplefixture ROOT NAME...   writes ROOT/NAME for each name
#include <iostream>
#include <string>

#include "platform/text/cp932.h"
#include "support/sample/samplefixture.h"

int main(int argc, char **argv)
{
    if (const std::string problem = kv::text::ConverterProblem(); !problem.empty()) {
        std::cerr << "samplefixture: " << problem << "\n";
        return 1;
    }
    if (argc < 3) {
        std::cerr << "usage: samplefixture ROOT NAME...\n";
        return 2;
    }
    for (int i = 2; i < argc; ++i) {
        const std::string name = argv[i];
        if (std::string error = kv::testsupport::MakeSampleFixture(kv::testsupport::SharedSampleRecipe(name),
                                                                   std::filesystem::path(argv[1]) / name);
            !error.empty()) {
            std::cerr << "samplefixture " << name << ": " << error << "\n";
            return 1;
        }
    }
    return 0;
}
