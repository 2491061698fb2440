#include "realtime/realtimedownload.h"

#include <cstdio>
#include <exception>
#include <map>
#include <optional>
#include <system_error>

#include "base/messages.h"
#include "platform/jvlink/jvlink.h"
#include "platform/text/cp932.h"
#include "realtime/jvlinkerrors.h"
#include "records/jvconvert.h"
#include "records/linefile.h"
#include "records/recordfiles.h"
#include "records/sortedlines.h"

namespace kv::realtime {

namespace fs = std::filesystem;
using text::sj;

namespace {

constexpr int kReadBufferSize = 84000;
constexpr int kNoData = -1;
constexpr int kFileEnded = -1;
constexpr int kReadAgain = -2;
constexpr int kStillDownloading = -3;
constexpr int kMaintenance = -504;
// A file the service is still fetching is read again after a short wait, a bounded number of
// times; then the run goes on without it and says so.
constexpr int kDownloadingRetries = 100;
constexpr int kDownloadingWaitMs = 50;
// The key column of every real-time line starts after the two characters of the kind.
constexpr int kKeyPosition = 3;

constexpr const char *kRegisteredSoftwareId = "SA914762/SD847153";

bool IsDamagedFileCode(int code)
{
    return code == -401 || code == -402 || code == -403;
}

} // namespace

const std::vector<RealtimeSpec> &RealtimeSpecs()
{
    static const std::vector<RealtimeSpec> specs{
        {"0B12", "速報レース情報", false, false},
        {"0B30", "速報オッズ", true, false},
        {"0B11", "速報馬体重", false, false},
        {"0B14", "速報開催情報", false, false},
        {"0B41", "時系列オッズ（単複枠）", true, true},
        {"0B42", "時系列オッズ（馬連）", true, true},
    };
    return specs;
}

std::vector<std::string> LinkRecordDates(std::string_view linkRecord)
{
    std::vector<std::string> dates;
    if (linkRecord.empty())
        return dates;
    if (linkRecord.size() < 9) {
        dates.emplace_back(linkRecord);
        return dates;
    }
    for (std::size_t j = 0; j + 8 <= linkRecord.size(); j += 8)
        dates.emplace_back(linkRecord.substr(j, 8));
    return dates;
}

std::string RealtimeDownloader::SoftwareId(std::string_view versionText)
{
    return std::string(kRegisteredSoftwareId) + "/Kelvaro/Ver" + std::string(versionText);
}

RealtimeDownloader::RealtimeDownloader(Services services) : m_s(std::move(services)) {}

// One run: the files merged so far, by path. A file is loaded once per run and kept, so a day's
// delivery that alternates between kinds (a race line, its runners, the next race) does not load
// and save the same files again for every race; what changed is saved at the end of each stream.
class RealtimeDownloader::Run {
public:
    Run(Services &s, DownloadView &view, DownloadOutcome &outcome) : m_s(s), m_view(view), m_out(outcome) {}

    // Reads the stream of one open until it ends, the user cancels or the service fails.
    // Returns the last read result.
    int readStream(bool dateSpec, bool timeSeries, bool lastKey, const RealtimeSpec &spec, bool &stop)
    {
        std::string buffer, fileName;
        int r = kReadAgain;
        int downloadingRetries = 0;
        while (r >= kStillDownloading) {
            m_view.pumpEvents();
            if (m_view.cancelTicked()) {
                m_view.showStatus(sj("データダウンロードを中止しました。"));
                stop = true;
                break;
            }
            r = m_s.link.JVRead(buffer, kReadBufferSize, fileName);
            if (r > 0) {
                merge(buffer, timeSeries);
            } else if (r == kFileEnded) {
                if (dateSpec)
                    m_view.fillMainBar();
            } else if (r == 0) {
                if (lastKey)
                    m_view.showStatus(sj(std::string(spec.name) + "データ ダウンロード完了"));
                break;
            } else if (r == kReadAgain) {
                continue;
            } else if (r == kStillDownloading) {
                if (++downloadingRetries > kDownloadingRetries) {
                    m_out.incomplete = true;
                    break;
                }
                if (m_s.wait)
                    m_s.wait(kDownloadingWaitMs);
            } else {
                ReportJVLinkError(m_s.notifier, JVLinkOperation::Read, r);
                if (IsDamagedFileCode(r))
                    (void)m_s.link.JVFiledelete(fileName);
                m_view.showStatus(sj("データダウンロードエラー:" + std::to_string(r)));
                stop = true;
                break;
            }
        }
        // Whatever way the stream ended, the lines merged from it are kept.
        saveChanged();
        return r;
    }

    // Saves every file whose lines changed. A file that cannot be saved keeps its old content; the
    // run then counts as incomplete.
    void saveChanged()
    {
        for (auto &[path, file] : m_files) {
            if (!file.changed)
                continue;
            file.changed = false;
            // A time-series file is the run's lines alone; when they are what it holds already,
            // it is not written again.
            if (file.replaces && records::LoadLineFile(path) == file.lines)
                continue;
            if (records::SaveLineFile(path, file.lines).ok)
                ++m_out.filesWritten;
            else
                m_out.incomplete = true;
        }
    }

    [[nodiscard]] const fs::path &currentPath() const { return m_currentPath; }

private:
    struct MergeFile {
        std::vector<std::string> lines;
        bool changed = false;
        bool usable = true;     // false when the stored file exists but cannot be read
        bool replaces = false;  // a time-series file: the run's lines replace it
    };

    void merge(const std::string &buffer, bool timeSeries)
    {
        if (buffer.size() < 4)
            return;
        std::string_view record(buffer.data(), buffer.size() - 2);   // without its CR LF
        std::string_view kind = record.substr(0, 2);
        std::string line = records::JVDataToLocalLine(kind, record, timeSeries);
        int k = records::KeyLength(kind, timeSeries);
        if (line.empty() || k <= 0 || line.size() < static_cast<std::size_t>(k) + 2)
            return;
        fs::path path = records::RealtimeFilePath(m_s.realtimeFolder, kind, timeSeries,
                                                  std::string_view(line).substr(2, static_cast<std::size_t>(k)));
        if (path.empty())
            return;
        MergeFile &file = fileFor(path, timeSeries);
        if (!file.usable)
            return;
        int at = records::InsertSortedByKey(file.lines, line, k, kKeyPosition);
        if (at == -1) {
            file.changed = true;
        } else if (at >= 0) {
            std::string &stored = file.lines[static_cast<std::size_t>(at)];
            if (records::CompareRaceKeys(k, stored, line)) {
                stored = std::move(line);
                file.changed = true;
            }
        }
    }

    MergeFile &fileFor(const fs::path &path, bool timeSeries)
    {
        m_currentPath = path;
        auto it = m_files.find(path);
        if (it != m_files.end())
            return it->second;
        MergeFile &file = m_files[path];
        file.replaces = timeSeries;
        std::error_code ec;
        fs::create_directories(path.parent_path(), ec);
        // Time-series files are rewritten from this run's lines alone.
        if (!timeSeries && fs::exists(path, ec)) {
            if (std::optional<std::vector<std::string>> lines = records::LoadLineFile(path)) {
                file.lines = std::move(*lines);
                if (!file.lines.empty())
                    records::StableSortLines(file.lines, records::CompareLineText);
            } else {
                file.usable = false;
                m_out.incomplete = true;
            }
        }
        return file;
    }

    Services &m_s;
    DownloadView &m_view;
    DownloadOutcome &m_out;
    std::map<fs::path, MergeFile> m_files;
    fs::path m_currentPath;
};

DownloadOutcome RealtimeDownloader::DownloadRealtimeData(const DownloadRequest &request, DownloadView &view,
                                                         DownloadFlags flags)
{
    DownloadOutcome out;
    if (int init = m_s.link.JVInit(m_s.softwareId); init != 0) {
        ReportJVLinkError(m_s.notifier, JVLinkOperation::Init, init);
        // The caller set Busy for this run: a window whose buttons wait for it must not stay stuck.
        flags.busy = false;
        return out;
    }
    out.result = 1;
    flags.downloadBusy = true;
    if (view.hasCancelBox())
        view.enableCancelBox(true);

    const std::vector<std::string> dates = LinkRecordDates(request.linkRecord);
    Run run(m_s, view, out);
    bool stop = false;
    bool streamOpen = false;
    int last = 0;
    try {
        for (const RealtimeSpec &spec : RealtimeSpecs()) {
            if (stop || (spec.timeSeries && !request.timeSeries))
                break;
            view.busyCursor(true);
            const std::vector<std::string> &keys = spec.byRace ? request.linkList : dates;
            const int count = static_cast<int>(keys.size());
            view.showStatus(sj(std::string(spec.name) + "データ ダウンロード情報取得中..."));
            if (spec.byRace && view.hasBar())
                view.resetBar(count);
            for (int j = 0; j < count; ++j) {
                if ((j + 1) % 10 == 0) {
                    char progress[64];
                    std::snprintf(progress, sizeof progress, " (%3d / %3d)", j + 1, count);
                    view.showStatus(sj("ダウンロード中...") + progress);
                }
                if (spec.byRace && view.hasBar())
                    view.stepBar();
                view.pumpEvents();
                const std::string &key = keys[static_cast<std::size_t>(j)];
                last = m_s.link.JVRTOpen(spec.spec, key);
                if (last == kNoData) {
                    CloseJVLink(m_s.link, m_s.notifier);
                    continue;
                }
                if (last == kMaintenance) {
                    CloseJVLink(m_s.link, m_s.notifier);
                    stop = true;
                    break;
                }
                if (last != 0) {
                    ReportJVLinkError(m_s.notifier, JVLinkOperation::Open, last);
                    view.showStatus(sj("ダウンロードエラー:" + std::to_string(last)));
                    CloseJVLink(m_s.link, m_s.notifier);
                    stop = true;
                    break;
                }
                out.opened = true;
                streamOpen = true;
                if (j == 0)
                    view.showStatus(sj(std::string(spec.name) + "データ ダウンロード中..."));
                if (!spec.byRace && view.hasBar())
                    view.resetBar(100);
                last = run.readStream(!spec.byRace, spec.timeSeries, j == count - 1, spec, stop);
                streamOpen = false;
                CloseJVLink(m_s.link, m_s.notifier);
                if (stop)
                    break;
            }
        }
    } catch (const std::exception &) {
        base::Inform(m_s.notifier, sj("OPENFILENAME:") + run.currentPath().string());
        if (streamOpen)
            CloseJVLink(m_s.link, m_s.notifier);
        try {
            run.saveChanged();
        } catch (const std::exception &) {
        }
        stop = true;
        last = 0;
    }

    view.fillMainBar();
    view.busyCursor(false);
    if (!out.opened)
        view.showStatus(sj("ダウンロード可能な最新データはありません"));
    flags.busy = false;
    out.cancelled = last != kMaintenance && (stop || view.cancelTicked());
    if (out.cancelled) {
        base::Inform(m_s.notifier, sj("ダウンロードを中止しました。"));
    } else if (out.incomplete) {
        view.showStatus(sj("ダウンロードが完了していないデータがあります"));
        base::Inform(m_s.notifier, sj("一部のデータはダウンロードが完了していないか、保存できませんでした。\n"
                                      "しばらくしてから、もう一度ダウンロードしてください。"));
    } else if (out.opened) {
        view.showStatus(sj("ダウンロードが完了しました"));
    }
    if (view.hasCancelBox())
        view.enableCancelBox(false);
    flags.downloadBusy = false;
    return out;
}

} // namespace kv::realtime
