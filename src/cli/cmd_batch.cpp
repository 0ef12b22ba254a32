/*
 * Runs the batch command. Each row of a CSV or JSON Lines table changes a copy of the base
 * parameters, and the seal is written to the file named by expanding the output pattern with that
 * row. Everything that can stop the whole batch is checked before any thread starts: arguments,
 * the table, pattern fields, unknown columns, two rows sharing a file, and the CJK font. Worker
 * threads then take row indexes from a shared atomic counter and store each row's error text in
 * its own slot. Meanwhile the main thread shows progress until all rows are done, then flushes
 * once and prints a summary.
 */
#include "batchfile.h"
#include "batchtable.h"
#include "cli.h"
#include "commandline.h"
#include "paramsource.h"
#include "sealoutput.h"

#include "elements/fontresolver.h"
#include "model/error.h"
#include "model/fieldtable.h"
#include "model/jsonform.h"
#include "persist/fieldinput.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QThread>

#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace vns::cli {

namespace {

QByteArray readTable(const QString &path)
{
    QFile file;
    // "-" reads the table from standard input.
    if (path == QLatin1String("-")) {
        if (!file.open(stdin, QIODevice::ReadOnly))
            throw VnsError(QCoreApplication::translate("Cli", "标准输入不能被读取!"));
    } else {
        if (!QFileInfo(path).isFile())
            throw VnsError(QCoreApplication::translate("Cli", "文件不存在!\r\n%1").arg(path));
        file.setFileName(path);
        if (!file.open(QIODevice::ReadOnly))
            throw VnsError(QCoreApplication::translate("Cli", "文件不能被读取!\r\n%1").arg(path));
    }
    return file.readAll();
}

const QRegularExpression &fieldPattern()
{
    // A field is a pair of braces with no brace inside. In "{{x}}" only the inner "{x}" matches.
    static const QRegularExpression re(QStringLiteral("\\{([^{}]*)\\}"));
    return re;
}

QString expand(const QString &pattern, const BatchRow &row)
{
    QString out;
    qsizetype last = 0;
    for (auto it = fieldPattern().globalMatch(pattern); it.hasNext();) {
        const auto m = it.next();
        out += pattern.mid(last, m.capturedStart() - last);
        const QString name = m.captured(1);
        // {row} gives the row number; any other name gives that row's cell, or an empty text if
        // there is none. For example, "out/{name}-{row}.png" with row 3 and name A gives
        // "out/A-3.png".
        out += name == QLatin1String("row") ? QString::number(row.number) : row.cells.value(name);
        last = m.capturedEnd();
    }
    return out + pattern.mid(last);
}

// The parameters of one row: the source's, changed by the row's cells or members.
TSealParams rowParams(const TSealParams &base, const BatchTable &table, const BatchRow &row,
                      const QSet<QString> &patternOnly)
{
    TSealParams params = base;
    // The row's read error is thrown here, so the worker reports it like any other failed row.
    if (!row.error.isEmpty())
        throw VnsError(row.error);
    if (table.jsonLines) {
        QJsonObject document = row.document;
        // Members that only feed the file name are removed before applyJson sees the object.
        for (const QString &name : patternOnly)
            document.remove(name);
        applyJson(params, document);
        return params;
    }
    for (const QString &column : table.columns) {
        const QString cell = row.cells.value(column);
        // An empty cell keeps the source's value, so a table may fill only some rows of a column.
        if (!cell.isEmpty() && !patternOnly.contains(column))
            ApplySet(params, column, cell);
    }
    return params;
}

// Turns what a worker caught into a message: VnsError's own text, a fixed out-of-memory text, or
// what() for other standard exceptions.
QString errorText(const std::exception_ptr &error)
{
    try {
        std::rethrow_exception(error);
    } catch (const VnsError &e) {
        return e.message();
    } catch (const std::bad_alloc &) {
        return QCoreApplication::translate("Cli", "内存不足");
    } catch (const std::exception &e) {
        return QString::fromUtf8(e.what());
    }
}

} // namespace

int runBatch(const CommandLine &cl)
{
    const QStringList args = cl.positional();
    if (args.isEmpty())
        cl.fail(QCoreApplication::translate("Cli", "缺少表格 TABLE"));
    if (args.size() > 1)
        cl.fail(QCoreApplication::translate("Cli", "多余的参数: %1").arg(args.mid(1).join(QLatin1Char(' '))));
    if (!cl.isSet(QStringLiteral("output")))
        cl.fail(QCoreApplication::translate("Cli", "缺少输出文件名模板 -o PATTERN"));
    if (cl.values(QStringLiteral("output")).size() > 1)
        cl.fail(QCoreApplication::translate("Cli", "-o 只能给一次"));
    const QString pattern = cl.value(QStringLiteral("output"));
    // An empty pattern or "-" for standard output is refused, since every row needs its own file.
    if (pattern.isEmpty() || pattern == QLatin1String("-"))
        cl.fail(QCoreApplication::translate("Cli", "batch 需要文件名模板, 如 out/{row}.png"));
    const SealOutput output = SealOutput::fromCommandLine(cl, pattern);
    // The default is the machine's ideal thread count, never below 1.
    const int jobs = cl.intValue(QStringLiteral("jobs"), std::max(1, QThread::idealThreadCount()), 1, 1024);
    // Progress is shown when asked for, or whenever standard error is a terminal.
    const bool progress = cl.isSet(QStringLiteral("progress")) || isatty(STDERR_FILENO);
    const TSealParams base = LoadParams(cl);
    const BatchTable table = BatchTable::parse(readTable(args.front()));

    // Every field of the pattern names the row or a column; columns that are not parameters
    // serve the pattern only.
    QSet<QString> patternFields;
    // Every field of the pattern must be {row} or a column, so a misspelled field stops the
    // command before anything is written.
    for (auto it = fieldPattern().globalMatch(pattern); it.hasNext();) {
        const QString name = it.next().captured(1);
        if (name != QLatin1String("row") && !table.columns.contains(name))
            cl.fail(QCoreApplication::translate("Cli", "模板中的 {%1} 不是表格的列 (可用 {row} 或列名)").arg(name));
        patternFields.insert(name);
    }
    QSet<QString> patternOnly;
    for (const QString &column : table.columns) {
        // JSON Lines members go to the parameters in dump's form; CSV columns are --set keys.
        const bool parameter =
            table.jsonLines ? FieldTable::instance().byPath(column) != nullptr : SettableField(column) != nullptr;
        if (parameter)
            continue;
        // A non-parameter column named in the pattern is kept out of the parameters. An unused CSV
        // column is a usage error, while an unknown JSON Lines member stays in the document given
        // to applyJson.
        if (patternFields.contains(column))
            patternOnly.insert(column);
        else if (!table.jsonLines)
            cl.fail(QCoreApplication::translate(
                        "Cli", "表格的列 \"%1\" 不是 --set 的键, 也不在模板中 (见 vnstampary-cli keys)")
                        .arg(column));
    }

    // No two rows may write the same file: checked before anything is written.
    std::vector<QString> files(table.rows.size());
    QHash<QString, int> owners;
    for (std::size_t i = 0; i < table.rows.size(); ++i) {
        files[i] = expand(pattern, table.rows[i]);
        // The key is the cleaned absolute path, so "out/a.png" and "./out/../out/a.png" count as
        // the same file.
        const QString key = QDir::cleanPath(QFileInfo(files[i]).absoluteFilePath());
        if (const auto it = owners.constFind(key); it != owners.constEnd())
            throw VnsError(QCoreApplication::translate("Cli", "第 %1 行和第 %2 行都要写 %3; 没有开始")
                               .arg(*it)
                               .arg(table.rows[i].number)
                               .arg(files[i]));
        // Remembers the first row to claim each file, for the message about a later row claiming
        // it too.
        owners.insert(key, table.rows[i].number);
    }
    // Checked once up front, so a missing font fails the whole batch instead of every row.
    if (const QString missing = MissingCjkFontMessage(); !missing.isEmpty())
        throw VnsError(missing);

    // Must come before the threads, because it briefly changes the process umask.
    PrepareBatchFiles();
    const std::size_t total = table.rows.size();
    // One slot per row, and each index is written by exactly one worker, so errors needs no lock.
    std::vector<QString> errors(total);
    std::atomic<std::size_t> next{0};
    std::atomic<std::size_t> done{0};
    std::mutex mutex;
    std::condition_variable finished;
    QElapsedTimer timer;
    timer.start();
    auto work = [&] {
        // next++ hands each row index to exactly one thread, and a thread stops once the index it
        // gets reaches total.
        for (std::size_t i = next++; i < total; i = next++) {
            try {
                const TSealParams params = rowParams(base, table, table.rows[i], patternOnly);
                const QString folder = QFileInfo(files[i]).absolutePath();
                // Several threads may make the same folder. mkpath also succeeds when the folder
                // already exists.
                if (!QFileInfo(folder).isDir() && !QDir().mkpath(folder))
                    throw VnsError(QCoreApplication::translate("Cli", "目录不能被建立!\r\n%1").arg(folder));
                output.write(params, files[i], true);
            } catch (...) {
                errors[i] = errorText(std::current_exception());
            }
            // Only the worker finishing the last row notifies. Taking the mutex keeps that notify
            // from falling between the main thread's check of done and its wait.
            if (++done == total) {
                std::lock_guard lock(mutex);
                finished.notify_all();
            }
        }
    };
    std::vector<std::thread> threads;
    // Threads are capped at the row count but never fewer than one. With an empty table, that one
    // thread exits at once and the wait loop is skipped.
    const int threadCount = int(std::min<std::size_t>(std::size_t(jobs), std::max<std::size_t>(total, 1)));
    for (int t = 0; t < threadCount; ++t)
        threads.emplace_back(work);
    {
        std::unique_lock lock(mutex);
        while (done < total) {
            // Wakes at least every 200 ms to redraw progress. The "\r" rewrites the same terminal
            // line, e.g. "vnstampary-cli: 40/100".
            finished.wait_for(lock, std::chrono::milliseconds(200));
            if (progress)
                printErr(QStringLiteral("\rvnstampary-cli: %1/%2").arg(done.load()).arg(total));
        }
    }
    // Every row is done by now, so the joins only wait for workers to leave their loops.
    for (std::thread &t : threads)
        t.join();
    // One flush covers the folders of every row, including rows that failed.
    FlushWrittenFiles(QStringList(files.begin(), files.end()));
    if (progress)
        printErr(QStringLiteral("\n"));

    int failed = 0;
    for (std::size_t i = 0; i < total; ++i) {
        if (errors[i].isEmpty())
            continue;
        ++failed;
        // Failures are printed in table order after all work, not as they happen.
        printMessage(QCoreApplication::translate("Cli", "第 %1 行: %2").arg(table.rows[i].number).arg(errors[i]));
    }
    // Elapsed time is clamped to at least 1 ms, so the rate is never divided by zero. For example,
    // 500 successes in 2000 ms give 2.00 seconds and 250.0 per second.
    const double seconds = std::max(timer.elapsed(), qint64(1)) / 1000.0;
    printMessage(QCoreApplication::translate("Cli", "%1 行: %2 成功, %3 失败 (%4 秒, 每秒 %5 个)")
                     .arg(total)
                     .arg(total - std::size_t(failed))
                     .arg(failed)
                     .arg(seconds, 0, 'f', 2)
                     .arg(double(total - std::size_t(failed)) / seconds, 0, 'f', 1));
    // Any failed row makes the exit status 1, even though the files of successful rows stay
    // written.
    return failed ? kExitFailure : 0;
}

} // namespace vns::cli
