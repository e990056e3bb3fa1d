#pragma once
// The text renderings of a hero: the chain of choices that leads to a state of its development
// tree, and the hero's block of the report. Every line ends with CR LF; the texts are UTF-8.

#include <string>

namespace tarvisk {

class THeroItem;
class THeroArray;

// "Offence: 3, Defence: 1, Spellpower: 2, Knowledge: 4" in the current language, with the
// totals of the four attribute groups. No line end.
std::string AttributeLine(const THeroItem& hero);

// The head (the caption of the tree's root), one line per choice from the root down to the
// state, the state's skills and ultimate ability, and its attribute line.
std::string ChainText(const THeroItem& state);

// The name proposed for a chain's file: the state's display name (no extension).
std::string ChainFileName(const THeroItem& state);

// One hero's block of the report: caption, skills, attributes, armies, artifacts, spell book.
std::string HeroReportText(const THeroItem& hero);

// The blocks of all heroes in list order, a double rule line between two blocks.
std::string HeroesReportText(const THeroArray& heroes);

}  // namespace tarvisk
