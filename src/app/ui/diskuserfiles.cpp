/*
 * Reads and saves user files on disk, as lines through the record line-file functions or as raw
 * bytes through Qt. Failures come back as an empty optional or false, not as exceptions from Qt's
 * file classes.
 */
#include "app/ui/diskuserfiles.h"

#include <QFile>
#include <QSaveFile>

#include "records/linefile.h"

namespace kv::app {

namespace {

QString qpath(const std::filesystem::path &file)
{
    return QString::fromStdString(file.string());
}

} // namespace

std::optional<std::vector<std::string>> DiskUserFiles::readLines(const std::filesystem::path &file)
{
    return records::LoadLineFile(file);
}

std::optional<std::string> DiskUserFiles::readBytes(const std::filesystem::path &file)
{
    QFile in(qpath(file));
    if (!in.open(QIODevice::ReadOnly))
        return std::nullopt;
    QByteArray data = in.readAll();
    // readAll() has no failure result of its own, so the error state tells a broken read from an
    // empty file, which is returned as an empty string.
    if (in.error() != QFileDevice::NoError)
        return std::nullopt;
    return data.toStdString();
}

bool DiskUserFiles::saveLines(const std::filesystem::path &file, const std::vector<std::string> &lines)
{
    return records::SaveLineFile(file, lines).ok;
}

bool DiskUserFiles::saveBytes(const std::filesystem::path &file, const std::string &bytes)
{
    // Written beside the old file and renamed over it on commit; a failure leaves the old one.
    QSaveFile out(qpath(file));
    if (!out.open(QIODevice::WriteOnly))
        return false;
    // A short write, as on a full disk, must not reach commit().
    if (out.write(bytes.data(), static_cast<qint64>(bytes.size())) != static_cast<qint64>(bytes.size())) {
        out.cancelWriting();
        return false;
    }
    return out.commit();
}

} // namespace kv::app
