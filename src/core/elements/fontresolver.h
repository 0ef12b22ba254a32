#pragma once

// Windows face names of the seal formats resolved to installed faces: a face installed under the
// requested name (in any language) is used as it is; otherwise one table names its stand-in.
//   TFaceResolution ResolveFace(const QString &face);  // family + how its cell is measured
//   QString ResolveFaceName(const QString &face);      // just the family
//   QStringList FallbackFamilies();                    // installed faces tried for missing glyphs
//   QString MissingCjkFontMessage();                   // empty when a Chinese face is installed

#include <QString>
#include <QStringList>

namespace vns {

// How a face's text is measured: like the reference Song face (a cell one em high, ascent
// 0.859 em, full-width glyphs one em and half-width glyphs half an em wide), which keeps the
// layout of a stand-in Chinese face, or by the face's own metrics (Latin stand-ins, and any
// Windows face installed under its own name).
enum class TCellModel { ReferenceSong, Native };

struct TFaceResolution {
    QString family;
    TCellModel model = TCellModel::ReferenceSong;
};

TFaceResolution ResolveFace(const QString &face);
QString ResolveFaceName(const QString &face);

// Installed faces that cover Chinese and symbols, tried in order when a face lacks a glyph.
QStringList FallbackFamilies();

// The message shown when no installed face can draw Chinese; empty when all is well.
QString MissingCjkFontMessage();
// The same decision for a given list of installed Chinese-capable families.
QString MissingCjkFontMessage(const QStringList &installedCjkFamilies);

} // namespace vns
