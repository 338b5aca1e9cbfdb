/*
 * Reads figure files into list rows at once, then fills in each row's count and picture from a
 * background thread. The model hands the worker its own copy of the texts, and the two share row
 * numbers, so a row means the same figure on both sides. Picture requests go to the worker through
 * a locked queue; results come back as queued calls on the model's thread, which alone changes the
 * rows. Counts and pictures are looked up on disk before they are made, under a hash of the file's
 * bytes.
 */
#include "ui/features/library_model.h"

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <stop_token>
#include <string>
#include <thread>
#include <vector>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QPair>

#include "model/errors.h"
#include "model/figure.h"
#include "model/figure_drawing.h"
#include "model/figure_name.h"
#include "model/figure_solution_list.h"
#include "model/figure_verdict.h"
#include "model/solution_list.h"
#include "render/gl_context.h"
#include "render/headless_window.h"
#include "render/scene.h"
#include "render/view_settings.h"

namespace {

// A cached count or picture from an older way of making them is not taken.
constexpr const char* CacheVersion = "1";
// A figure file is a drawing a person made; a larger file is no figure of the library's.
constexpr qint64 MostFigureFileBytes = qint64{1} << 20;
constexpr float PictureZoom = 1.5f;

// What the worker needs of one figure, copied so that its thread does not read the model's rows.
struct WorkItem {
    std::string text;
    QByteArray hash;
    QString pictureFile;
};

// The counts of every figure met, one line each, "HASH REASON DISTINCT", added to as figures are
// counted: one file read once, where a file per figure cost the file system more than the count.
struct CountCache {
    QString file;
    // Hash to reason and distinct count; a count of -2 is kept too, so an unreadable or unfillable
    // figure is not judged again.
    QHash<QByteArray, QPair<QString, qint64>> known;

    // A file that cannot be opened leaves the cache empty, and a line without exactly three words
    // and a number last is passed over. Where a hash stands on two lines, the later one wins.
    void Read() {
        QFile in(file);
        if (!in.open(QIODevice::ReadOnly)) return;
        while (!in.atEnd()) {
            const QList<QByteArray> words = in.readLine().trimmed().split(' ');
            bool ok = false;
            const qint64 distinct = words.size() == 3 ? words[2].toLongLong(&ok) : 0;
            if (ok) known.insert(words[0], {QString::fromLatin1(words[1]), distinct});
        }
    }
    void Add(const QByteArray& hash, const QString& reason, qint64 distinct) {
        known.insert(hash, {reason, distinct});
        QFile out(file);
        // Appended whole in one write, so that two viewers counting at once leave whole lines.
        if (out.open(QIODevice::Append)) out.write(hash + ' ' + reason.toLatin1() + ' ' + QByteArray::number(distinct) + '\n');
    }
};

}  // namespace

// The version is hashed ahead of the bytes, so changing CacheVersion changes the keys and the old
// entries are no longer found. The hex form holds no space, which lets it be the first word of a
// line in the counts file and the stem of a picture's name.
QByteArray LibraryCacheKey(const QByteArray& fileBytes) {
    QCryptographicHash hash(QCryptographicHash::Sha1);
    hash.addData(QByteArrayView(CacheVersion));
    hash.addData(fileBytes);
    return hash.result().toHex();
}

// Counts every figure and draws the figures asked for, on one thread, newest request first: the
// pictures a view asked for last are the ones on the screen.
class LibraryWorker {
public:
    using CountSink = std::function<void(int, QString, qint64)>;
    using PictureSink = std::function<void(int, QImage)>;

    // The thread starts as the last step: Run reads counts_.file and uncounted_, which are filled
    // here without the lock.
    LibraryWorker(std::vector<WorkItem> items, QString countFile, CountSink counted, PictureSink drawn)
        : items_(std::move(items)), counted_(std::move(counted)), drawn_(std::move(drawn)) {
        counts_.file = std::move(countFile);
        for (int row = 0; row < static_cast<int>(items_.size()); ++row) uncounted_.push_back(row);
        thread_ = std::jthread([this](std::stop_token stop) { Run(stop); });
    }
    ~LibraryWorker() {
        thread_.request_stop();
        wake_.notify_all();
    }

    // Called from the model's thread. The row goes to the back of pictures_, the end Run takes
    // from.
    void AskPicture(int row) {
        {
            std::lock_guard lock(mutex_);
            pictures_.push_back(row);
        }
        wake_.notify_all();
    }

private:
    // Each turn takes one row under the lock and works on it with the lock released, so AskPicture
    // does not wait for a drawing or a count.
    void Run(std::stop_token stop) {
        std::stop_callback wakeOnStop(stop, [this] { wake_.notify_all(); });
        counts_.Read();
        while (!stop.stop_requested()) {
            int row = -1;
            bool picture = false;
            {
                std::unique_lock lock(mutex_);
                wake_.wait(lock, [&] { return stop.stop_requested() || !pictures_.empty() || !uncounted_.empty(); });
                if (stop.stop_requested()) break;
                // Pictures go before counts, and the latest request first: with 3, 4 and 5 asked
                // for, 5 is drawn first, while the counts run 0, 1, 2 from the front. A count
                // already under way is finished before the next picture.
                if (!pictures_.empty()) {
                    row = pictures_.back();
                    pictures_.pop_back();
                    picture = true;
                } else {
                    row = uncounted_.front();
                    uncounted_.pop_front();
                }
            }
            if (picture) Draw(row);
            else Count(row, stop);
        }
        // Render made the context on this thread, so it is released here before the thread ends;
        // there is none if no picture had to be drawn.
        if (context_ && !context_->IsEmpty()) pelk::DoneGL(*context_, *window_);
    }

    // Answers from the cache when the hash is known, which also serves a second file with the same
    // bytes. Otherwise the figure is judged, stored and reported. A judgement cut short by stop is
    // neither stored nor reported, so the next opening counts that figure afresh.
    void Count(int row, std::stop_token stop) {
        const WorkItem& item = items_[static_cast<std::size_t>(row)];
        if (const auto known = counts_.known.find(item.hash); known != counts_.known.end())
            return counted_(row, known->first, known->second);
        QString reason = QStringLiteral("unreadable");
        // Stays -2 when the text does not parse or the verdict gives no solutions; TakeCount turns
        // a negative number into no count.
        qint64 distinct = -2;
        try {
            const pelk::FigureCells cells = pelk::ParseFigureCells(item.text);
            const pelk::FigureVerdict verdict = pelk::JudgeFigure(cells.cells, cells.preplaced, stop);
            if (verdict.stopped) return;
            reason = QString::fromLatin1(pelk::ReasonWord(verdict));
            if (verdict.distinct && *verdict.all > 0) distinct = *verdict.distinct;
        } catch (const pelk::FigureError&) {
        }
        counts_.Add(item.hash, reason, distinct);
        counted_(row, reason, distinct);
    }

    // A picture file that is missing or does not load gives a null image, and the figure is
    // rendered instead. A failed rendering is reported as a null picture but not saved, so a later
    // opening tries again.
    void Draw(int row) {
        const WorkItem& item = items_[static_cast<std::size_t>(row)];
        QImage picture(item.pictureFile);
        if (picture.isNull()) {
            picture = Render(item.text);
            if (!picture.isNull()) picture.save(item.pictureFile, "PNG");
        }
        drawn_(row, picture);
    }

    // The bare figure, drawn by the scene as the viewer draws a figure that has no filling.
    QImage Render(const std::string& text) {
        pelk::Figure figure;
        try {
            const pelk::FigureCells cells = pelk::ParseFigureCells(text);
            figure = pelk::MakeFigure(cells.cells, cells.preplaced);
        } catch (const pelk::FigureError&) {
            return {};
        }
        constexpr int Size = LibraryModel::PictureSize;
        // Made at the first picture missing from the cache and kept for the rest; when the cache
        // holds them all, no window is opened.
        if (!window_) {
            window_ = std::make_unique<pelk::HeadlessWindow>(Size, Size);
            context_ = std::make_unique<pelk::GLContext>(pelk::InitGL(*window_, pelk::NearPlane, pelk::FarPlane));
        }
        if (context_->IsEmpty()) return {};
        const pelk::StringList list(pelk::StringList::SplitLines(pelk::FormatFigureSolutionList(figure, {})));
        pelk::ViewSettings view;
        view.width = Size;
        view.height = Size;
        view.legend = false;
        // The scene frames a figure for the viewer's wide picture; a tile wants it larger, a tall one still whole.
        view.zoom = PictureZoom;
        try {
            pelk::RedrawScene(*context_, list, pelk::SliderPositions{}, view);
        } catch (const std::exception&) {
            return {};
        }
        const std::vector<std::uint8_t> pixels = window_->PresentedPixels();
        // Four bytes a pixel: 112 * 112 * 4 = 50176. Any other size would make QImage read the
        // buffer wrongly.
        if (pixels.size() != static_cast<std::size_t>(Size) * Size * 4) return {};
        // QImage only points into pixels here; copy gives the picture its own memory before the
        // vector goes.
        return QImage(pixels.data(), Size, Size, QImage::Format_RGBA8888).copy();
    }

    // Const from construction on, so the worker reads it without the lock.
    const std::vector<WorkItem> items_;
    CountSink counted_;
    PictureSink drawn_;
    // Guards pictures_, which both threads use, and uncounted_.
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<int> uncounted_;
    CountCache counts_;  // the worker thread's alone
    std::vector<int> pictures_;
    std::unique_ptr<pelk::HeadlessWindow> window_;
    std::unique_ptr<pelk::GLContext> context_;
    std::jthread thread_;  // last: it stops and joins before the rest goes
};

// Reads the files on the calling thread. items and figures_ grow together and a skipped file
// enters neither, so row n is the same figure in both.
LibraryModel::LibraryModel(const QStringList& files, const QString& cacheFolder, QObject* parent)
    : QAbstractListModel(parent) {
    QDir().mkpath(cacheFolder);
    const QDir cache(cacheFolder);
    std::vector<WorkItem> items;
    for (const QString& file : files) {
        QFile in(file);
        // A file over 1048576 bytes, or one that does not open, gets no row.
        if (in.size() > MostFigureFileBytes || !in.open(QIODevice::ReadOnly)) continue;
        const QByteArray bytes = in.readAll();
        LibraryFigure figure;
        figure.file = file;
        figure.id = QFileInfo(file).completeBaseName();
        const std::string text = bytes.toStdString();
        figure.name = QString::fromLatin1(pelk::FigureNameOf(text, QFile::encodeName(file).toStdString()));
        figure.hash = LibraryCacheKey(bytes);
        const QString stem = QString::fromLatin1(figure.hash);
        // The size is part of the name, as in HASH-112.png, so a change of PictureSize does not
        // pick up pictures of the old size.
        items.push_back({text, figure.hash, cache.filePath(stem + QStringLiteral("-%1.png").arg(PictureSize))});
        figures_.push_back(std::move(figure));
    }
    // Set before the worker starts. With no figures it is 0 at once, so AllCounted is true and
    // CountsArrived is not emitted.
    uncounted_ = static_cast<int>(figures_.size());
    // The worker's results come to this thread as events; they die with the model.
    worker_ = std::make_unique<LibraryWorker>(
        std::move(items), cache.filePath(QStringLiteral("counts")),
        [this](int row, QString reason, qint64 distinct) {
            QMetaObject::invokeMethod(this, [this, row, reason, distinct] { TakeCount(row, reason, distinct); },
                                      Qt::QueuedConnection);
        },
        [this](int row, QImage picture) {
            QMetaObject::invokeMethod(this, [this, row, picture] { TakePicture(row, picture); }, Qt::QueuedConnection);
        });
}

// The worker's callbacks hold this, so its thread is joined while the model is still whole.
LibraryModel::~LibraryModel() { worker_.reset(); }

int LibraryModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : static_cast<int>(figures_.size()); }

QVariant LibraryModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= static_cast<int>(figures_.size())) return {};
    const LibraryFigure& figure = figures_[index.row()];
    switch (role) {
    case Qt::DisplayRole: return figure.name;
    case Qt::ToolTipRole: return QDir::toNativeSeparators(figure.file);
    case Qt::DecorationRole:
        if (!figure.pictureAsked) {
            // Asked for only when a view shows the figure: 5,000 pictures nobody scrolls to are never drawn.
            const_cast<LibraryFigure&>(figure).pictureAsked = true;
            worker_->AskPicture(index.row());
        }
        // Empty until the picture arrives, and for good if the drawing failed, since pictureAsked
        // stays set.
        return figure.picture.isNull() ? QVariant() : QVariant(figure.picture);
    case IdRole: return figure.id;
    case FileRole: return figure.file;
    case DistinctRole: return !figure.counted ? qint64{-1} : figure.distinct ? *figure.distinct : qint64{-2};
    case CountedRole: return figure.counted;
    case ReasonRole: return figure.reason;
    default: return {};
    }
}

// Runs on the model's thread. uncounted_ falls once per row, so with three figures it goes 3, 2,
// 1, 0 and CountsArrived follows the last count.
void LibraryModel::TakeCount(int row, const QString& reason, qint64 distinct) {
    LibraryFigure& figure = figures_[row];
    if (!figure.counted) --uncounted_;
    figure.counted = true;
    figure.reason = reason;
    figure.distinct = distinct >= 0 ? std::optional<qint64>(distinct) : std::nullopt;
    emit dataChanged(index(row), index(row), {DistinctRole, CountedRole, ReasonRole});
    if (uncounted_ == 0) emit CountsArrived();
}

// The change signal makes the view ask for the decoration again, and this time data has the
// picture to give.
void LibraryModel::TakePicture(int row, const QImage& picture) {
    figures_[row].picture = picture;
    emit dataChanged(index(row), index(row), {Qt::DecorationRole});
}
