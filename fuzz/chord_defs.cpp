// The chord definitions: every chord the reader takes has six frets that the players understand
// (open, 1 to 24, muted or unreadable), a first fret from 0 to 23 and the identifier of its texts.
#include "FuzzSupport.h"

#include "chords/Chord.h"
#include "chords/ChordsContainer.h"

using Quorvel::Guitar::Chord;
using Quorvel::Guitar::ChordsContainer;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzSupport::Engine();
    const auto container = ChordsContainer::FromXmlText(FuzzSupport::Text(data, size));
    if (!container) {
        return 0;
    }
    for (const auto& xmlData : container->chordXmlDataArray) {
        const Chord chord(xmlData);
        for (const int fret : chord.FretPositions()) {
            FuzzSupport::Check(fret == Chord::PARSE_ERROR || fret == Chord::INACTIVE_STRING ||
                                   (fret >= 0 && fret <= 24),
                               "a fret is open, 1 to 24, muted or unreadable", std::to_string(fret));
        }
        const int first = chord.FirstFretIndex();
        FuzzSupport::Check(first >= 0 && first <= 23, "the first fret is 0 to 23", std::to_string(first));
        FuzzSupport::Check(chord.Id() ==
                               xmlData.keynote + ";" + xmlData.name + ";" + std::to_string(xmlData.derivation),
                           "the identifier is key note, name and variant");
        FuzzSupport::Check(chord.FullName() == xmlData.keynote + xmlData.name, "the caption is key note and name");
    }
    return 0;
}
