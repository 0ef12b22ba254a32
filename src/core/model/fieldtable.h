#pragma once

#include "sealparams.h"

#include <QString>
#include <QHash>
#include <QStringList>

#include <array>
#include <climits>
#include <cstddef>
#include <functional>
#include <span>
#include <stdexcept>
#include <variant>
#include <vector>

namespace vns {

// What a field holds. Colours are integers with their own kind so that
// editors and the INI store can treat them apart.
enum class FieldType { Int, Bool, Color, Font, Text, Path };

// How a field is written into and read from a seal format section.
enum class IniForm {
    None,           // not part of a format (kept elsewhere)
    Name,           // the format's name: written only
    NumberText,     // editor text; a non-integer reads as the range minimum; no clamping
    Integer,        // integer reading with the missing value as default
    IntegerClamped, // integer reading, then limited to the range
    Index,          // integer reading; a value outside the range leaves the field as it was
    Flag1,          // true only for exactly "1"
    Flag0,          // true unless exactly "0"
    Centered,       // "0" means centred (true); written "0" when centred, else "1"
    Boolean,        // any non-zero integer is true
    Color,          // strict decimal; anything else is a conversion error
    StrictInteger,  // strict decimal; anything else is a conversion error
    FontText,       // font text; 32 characters or less leave the font unchanged
    EncodedText,    // encoded UTF-8 form of a user text
    PicturePath,    // a path; "..." stands for no picture
    TrimmedPath,    // a path written without surrounding blanks
};

// What loading does when the key is absent.
enum class WhenMissing {
    Current,      // the field keeps its value
    Value,        // the field takes missingValue
    TextFirstRun, // keep the text when the settings file did not exist, else empty
};

// When loading a format applies a key: the effects and the frame fill come after the custom
// texts, the binarisation last; everything else in writing order.
enum class LoadPhase { Main, Late, Last };

using FieldValue = std::variant<int, bool, QString, TFontSpec>;
using FieldRef = std::variant<int *, bool *, QString *, TFontSpec *>;

struct FieldDescriptor {
    QString path;    // model path, e.g. "frames[0].width"
    QString iniKey;  // full format key, e.g. "frame_width1"; empty when not in a format
    QString editor;  // object name of the editor control; empty for command-set fields
    QString caption; // the editor's caption
    FieldType type = FieldType::Int;
    int min = INT_MIN;
    int max = INT_MAX;
    FieldValue defaultValue;
    IniForm form = IniForm::None;
    WhenMissing whenMissing = WhenMissing::Current;
    FieldValue missingValue;
    int element = -1; // 0-based element index in its array, -1 for single fields
    LoadPhase phase = LoadPhase::Main;
    std::span<const char *const> items; // combo items in index order (translation context "Captions")
    std::function<FieldRef(TSealParams &)> ref;

    bool bounded() const { return min != INT_MIN || max != INT_MAX; }
    int clamp(int v) const { return v < min ? min : (v > max ? max : v); }
};

// A field name the program itself asked for and the table does not have: a fault in the
// program, not in its input, so it is never caught and names what was missed.
class UnknownFieldName : public std::logic_error {
public:
    UnknownFieldName(const char *kind, const QString &name);
    const QString &name() const { return m_name; }

private:
    QString m_name;
};

class FieldTable {
public:
    static const FieldTable &instance();

    // Every field and the "name" pseudo field, format keys first in writing order.
    const std::vector<FieldDescriptor> &fields() const { return m_fields; }
    // The format keys in writing order: the 1,246 of the original layout (including "name"),
    // then the text layout options.
    const std::vector<const FieldDescriptor *> &formatFields() const { return m_format; }

    // Names from outside (files, the command line): nullptr when there is no such field.
    const FieldDescriptor *byIniKey(const QString &key) const; // case-insensitive
    const FieldDescriptor *byPath(const QString &path) const;
    // Names the program itself uses: a miss throws UnknownFieldName.
    const FieldDescriptor &at(const QString &path) const;
    // Fields edited by one control (the custom text editors serve all 99 texts); never empty,
    // an editor name without fields throws UnknownFieldName.
    std::vector<const FieldDescriptor *> byEditor(const QString &editor) const;

    // The field of a member, named by the compiler instead of by a path:
    // field(&TSealParams::arcTexts, 2, &TArcTextParams::font), field(&TSealParams::solidStar,
    // &TStarParams::font), field(&TSealParams::backgroundColor). An element outside its array,
    // or a member that is no field, throws UnknownFieldName.
    template <typename E, std::size_t N, typename T>
    const FieldDescriptor &field(std::array<E, N> TSealParams::*array, int index, T E::*member) const
    {
        if (index < 0 || index >= int(N))
            throw UnknownFieldName("element", QString::number(index));
        return atAddress(&((m_shape.*array)[std::size_t(index)].*member));
    }
    template <typename E, typename T> const FieldDescriptor &field(E TSealParams::*part, T E::*member) const
    {
        return atAddress(&((m_shape.*part).*member));
    }
    template <typename T> const FieldDescriptor &field(T TSealParams::*member) const
    {
        return atAddress(&(m_shape.*member));
    }

    // The font of the element a field belongs to (the font of "arcTexts[1].text" is
    // "arcTexts[1].font"); nullptr for an element without a font.
    const FieldDescriptor *fontOf(const FieldDescriptor &field) const;

    QStringList formatKeys() const;

private:
    FieldTable();
    const FieldDescriptor &atAddress(const void *member) const;

    std::vector<FieldDescriptor> m_fields;
    std::vector<const FieldDescriptor *> m_format;
    QHash<QString, int> m_byKey;
    QHash<QString, int> m_byPath;
    // A parameter set that is only looked at for where its members lie: the typed lookups find a
    // field by the address of its member in it.
    TSealParams m_shape{TSealParams::Uninitialised{}};
    QHash<const void *, int> m_byAddress;
    std::vector<int> m_fontOf; // per field: index of its element's font, -1 for none
};

// Reads and writes one field of a parameter set.
FieldValue fieldValue(const TSealParams &params, const FieldDescriptor &field);
void setFieldValue(TSealParams &params, const FieldDescriptor &field, const FieldValue &value);

// Applies every field's default.
void applyDefaults(TSealParams &params);

// A value read as a number (booleans 1/0), a flag (numbers non-zero) or a text (empty
// for other kinds).
int fieldInt(const FieldValue &value);
bool fieldBool(const FieldValue &value);
QString fieldText(const FieldValue &value);

// Plain text of a value (numbers in decimal, booleans "1"/"0", fonts by description).
QString fieldValueText(const FieldValue &value);

} // namespace vns
