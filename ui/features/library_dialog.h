#pragma once
// "Figurbibliotek": every figure of the library as a grid of small pictures, each with its name
// and its number of distinct solutions; a search field keeps the figures whose name or id holds
// its text, and the figures sort by name or by number of solutions. Choosing one closes the
// dialog with its file.
#include <QDialog>
#include <QString>
#include <QStringList>

class LibraryModel;
class QComboBox;
class QLineEdit;
class QListView;
class QSortFilterProxyModel;

class LibraryDialog : public QDialog {
    Q_OBJECT
public:
    LibraryDialog(const QStringList& files, const QString& cacheFolder, QWidget* parent = nullptr);

    // The file of the figure chosen; empty unless the dialog was accepted.
    QString ChosenFile() const { return chosen_; }

    // The parts a test drives.
    QLineEdit& Search() { return *search_; }
    QComboBox& Order() { return *order_; }
    QListView& View() { return *view_; }
    LibraryModel& Figures() { return *model_; }
    // The row's figure file, as the view shows it now.
    QString FileAt(int shownRow) const;

private:
    void Choose(const QModelIndex& index);

    LibraryModel* model_;
    QSortFilterProxyModel* shown_;
    QLineEdit* search_;
    QComboBox* order_;
    QListView* view_;
    QString chosen_;
};
