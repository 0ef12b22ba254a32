// "--set KEY=VALUE" lines: a value is either refused as one the format cannot store, or it
// comes back unchanged from a saved and loaded format.

#include "fuzzsupport.h"

#include "model/error.h"
#include "model/fieldtable.h"
#include "persist/fieldinput.h"
#include "persist/sealformat.h"

#include <QFile>

namespace {

using namespace vns;

// The command line's way of taking one value; false when it refuses the value. The command
// line then stops and saves nothing, so a refused value leaves the field as it was.
bool applyLikeTheCommandLine(TSealParams &params, const FieldDescriptor &f, const QString &value)
{
    const FieldValue before = fieldValue(params, f);
    try {
        setFieldValue(params, f, ParseFieldInput(f, value, before));
    } catch (const VnsError &) {
        return false;
    }
    if (FormatValueProblem(params, f).isEmpty())
        return true;
    setFieldValue(params, f, before);
    return false;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    vns::fuzz::startApplication();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString input = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    TSealParams params;
    std::vector<const FieldDescriptor *> accepted;
    for (const QString &line : input.split(QLatin1Char('\n'))) {
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq <= 0)
            continue;
        const FieldDescriptor *f = SettableField(line.left(eq));
        if (!f || f->form == IniForm::Name || f->form == IniForm::None)
            continue;
        if (applyLikeTheCommandLine(params, *f, line.mid(eq + 1)))
            accepted.push_back(f);
    }
    if (accepted.empty())
        return 0;
    const QString saved = fuzz::scratchPath(QStringLiteral("set.ini"));
    QFile::remove(saved);
    SaveFormatToFile(params, saved, QStringLiteral("1"), QStringLiteral("fuzz"));
    TSealParams back;
    LoadFormatFromFile(back, saved, QStringLiteral("1"));
    for (const FieldDescriptor *f : accepted)
        if (fieldValue(back, *f) != fieldValue(params, *f))
            fuzz::fail(
                QStringLiteral("%1 was accepted but reads back as %2 instead of %3")
                    .arg(f->iniKey, fieldValueText(fieldValue(back, *f)), fieldValueText(fieldValue(params, *f))));
    return 0;
}
