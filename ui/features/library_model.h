#pragma once
// The figure library's figures as a list model: each figure file's name and id at once, its
// number of distinct solutions and its picture when they are known. Both are made on a thread of
// their own and kept in a cache folder, keyed by the file's bytes, so a second opening finds them
// made: the counts of all figures in turn, the pictures only of the figures a view asks for.
#include <QAbstractListModel>
#include <QByteArray>
#include <QImage>
#include <QString>
#include <QStringList>
#include <QVector>

#include <memory>
#include <optional>

class LibraryWorker;

struct LibraryFigure {
    QString file;
    QString id;    // the file's name without its folder and ending
    QString name;  // the name the figure goes by
    QByteArray hash;
    // The verdict's word, and the distinct solutions when the figure can be filled.
    QString reason;
    std::optional<qint64> distinct;
    bool counted = false;
    QImage picture;
    bool pictureAsked = false;
};

class LibraryModel : public QAbstractListModel {
    Q_OBJECT
public:
    enum Role {
        IdRole = Qt::UserRole + 1,
        FileRole,
        DistinctRole,  // qint64; -1 while not counted, -2 when the figure cannot be filled
        CountedRole,
        ReasonRole,
    };
    static constexpr int PictureSize = 112;

    // Reads the files' names now; counts and pictures follow. cacheFolder is where both are kept.
    LibraryModel(const QStringList& files, const QString& cacheFolder, QObject* parent = nullptr);
    ~LibraryModel() override;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

    const LibraryFigure& Figure(int row) const { return figures_[row]; }
    // Whether every figure is counted.
    bool AllCounted() const { return uncounted_ == 0; }

signals:
    void CountsArrived();

private:
    void TakeCount(int row, const QString& reason, qint64 distinct);
    void TakePicture(int row, const QImage& picture);

    QVector<LibraryFigure> figures_;
    int uncounted_ = 0;
    std::unique_ptr<LibraryWorker> worker_;
};

// The figure's file bytes' hash under which its count and picture are cached.
QByteArray LibraryCacheKey(const QByteArray& fileBytes);
