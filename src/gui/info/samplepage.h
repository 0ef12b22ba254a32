#pragma once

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

// The sample page shipped with the program: next to the program (build tree), in
// ../share/vnstampary/samples or in the system data folders. Empty when there is none.
QString InstalledSamplePage();

// Writes the page and its pictures, rendered by the generator, into folder; returns
// the page's path. Throws VnsError when the folder cannot be written.
QString WriteSamplePage(const QString &folder);

// The page to open: the shipped one, else one rendered into the user's cache folder.
QString SamplePagePath();

} // namespace vns::gui
