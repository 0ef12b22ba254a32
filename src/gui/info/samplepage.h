#pragma once

#include "model/language.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace vns {
struct TSealParams;
}

namespace vns::gui {

// One sample seal of the page: its picture's base name and the format keys it sets.
struct SampleSeal {
    QString name;         // "seal01"
    QStringList settings; // "KEY=VALUE"
};

// The sample seals as listed in the page's kinds file.
std::vector<SampleSeal> SampleSeals();

// Applies "KEY=VALUE" settings of format keys to a parameter set. Throws VnsError on an
// unknown key or a value that does not fit the field.
void ApplySettings(TSealParams &params, const QStringList &settings);

// The page's file name in a language: "index.html" (Chinese) or "index.en.html". The pages of
// all languages lie side by side and show the same pictures.
QString SamplePageFileName(TLanguage language);

// The sample page shipped with the program in the interface's language: next to the program
// (build tree), in ../share/vnstampary/samples or in the system data folders. Empty when there
// is none.
QString InstalledSamplePage(TLanguage language = InstalledLanguage());

// Writes the pages of every language and their pictures, rendered by the generator, into
// folder; returns the path of the page in `language`. Throws VnsError when the folder cannot
// be written.
QString WriteSamplePage(const QString &folder, TLanguage language = InstalledLanguage());

// The page to open in the interface's language: the shipped one, else one rendered into the
// user's cache folder.
QString SamplePagePath(TLanguage language = InstalledLanguage());

} // namespace vns::gui
