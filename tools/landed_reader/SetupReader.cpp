// Built by tests/e2e/lib/landed_reader.sh against the sources of an older build, never by the project's
// own build: it reads a data folder's guitar setup with that build's reader and prints each value it
// knows, one line a value, then the record as that build's writer stores it back.
#include "guitar/GuitarSetup.h"
#include "platform/io/KeyValueStore.h"

#include <iostream>
#include <string>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: setup-reader DATA_DIR\n";
        return 2;
    }
    using Quorvel::Guitar::GuitarSetup;
    const Platform::KeyValueStore store(argv[1]);
    const std::string stored = store.GetString(GuitarSetup::Key);
    const auto values = GuitarSetup::Read(stored);
    for (const auto& row : GuitarSetup::Rows) {
        std::cout << "GuitarSetup " << row.name << " " << GuitarSetup::Get(values, row.value) << "\n";
    }
    std::cout << "Written " << GuitarSetup::Write(stored, values) << "\n";
    return 0;
}
