/*
 * Shows the figures of a LibraryModel as tiles to search, sort and pick from. Rows pass from the
 * model through ShownFigures, which filters and orders them, to the list view, where FigureTile
 * paints them; the indexes the view hands out therefore belong to the proxy, not to the model. The
 * search field and the order box act on the proxy. Choose stores the picked file and then accepts,
 * so the caller reads ChosenFile after exec. A negative DistinctRole is a state, not a count: -1
 * is not yet counted, anything lower cannot be built.
 */
#include "ui/features/library_dialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPainter>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include "ui/features/library_model.h"

namespace {

enum class Order { Name, Solutions };

// Filters on name or id, and sorts by name or by number of solutions: the figures not yet counted
// after the counted ones, those that cannot be filled last.
class ShownFigures : public QSortFilterProxyModel {
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;

    void SetSearch(const QString& text) {
        search_ = text;
        // The proxy cannot see that search_ changed; without this call the old rows would stay.
        invalidateFilter();
    }

    void SetOrder(Order order) {
        order_ = order;
        // The rows were arranged by the old order_, which the proxy does not watch, so that
        // arrangement must be thrown away.
        invalidate();
        sort(0);
    }

protected:
    bool filterAcceptsRow(int row, const QModelIndex& parent) const override {
        const QString& text = search_;
        // An empty search takes every row without asking the model for its name and id.
        if (text.isEmpty()) return true;
        const QModelIndex index = sourceModel()->index(row, 0, parent);
        return index.data(Qt::DisplayRole).toString().contains(text, Qt::CaseInsensitive) ||
               index.data(LibraryModel::IdRole).toString().contains(text, Qt::CaseInsensitive);
    }

    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override {
        if (order_ == Order::Solutions) {
            const qint64 a = left.data(LibraryModel::DistinctRole).toLongLong();
            const qint64 b = right.data(LibraryModel::DistinctRole).toLongLong();
            // Counted figures first (most solutions first), then those not yet counted, then the unfillable.
            auto rank = [](qint64 n) { return n >= 0 ? 0 : n == -1 ? 1 : 2; };
            // Counts of 3, -2, 240 and -1 come out as 240, 3, -1, -2: ranks 0, 0, 1 and 2, and
            // within rank 0 the larger count first.
            if (rank(a) != rank(b)) return rank(a) < rank(b);
            // Figures with the same count, and all those still at -1, fall through to the order by
            // name.
            if (a != b) return a > b;
        }
        // Not the locale's collation: it costs a tenth of a second over 5,000 names, the time the
        // dialog has to appear in.
        const int byName = QString::compare(left.data(Qt::DisplayRole).toString(), right.data(Qt::DisplayRole).toString(),
                                            Qt::CaseInsensitive);
        if (byName != 0) return byName < 0;
        // Figures of the same name are told apart by their file, so their order does not depend on
        // how the model lists them.
        return left.data(LibraryModel::FileRole).toString() < right.data(LibraryModel::FileRole).toString();
    }

private:
    Order order_ = Order::Name;
    QString search_;
};

// A figure as a tile: its picture, its name and what its count says.
class FigureTile : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    static constexpr int Width = LibraryModel::PictureSize + 24;
    // The 46 holds the margins and two lines of text: 4 go to the inset in paint, and the name
    // starts 4 below the picture's height, which leaves 38, or 19 for each line.
    static constexpr int Height = LibraryModel::PictureSize + 46;

    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override { return {Width, Height}; }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        // The pen is changed below and the view uses the same painter for the next tile, so its
        // state is saved and put back.
        painter->save();
        const QRect tile = option.rect.adjusted(2, 2, -2, -2);
        const bool selected = option.state & QStyle::State_Selected;
        painter->fillRect(tile, selected ? option.palette.highlight() : option.palette.base());
        const QRect pictureRect(tile.left() + (tile.width() - LibraryModel::PictureSize) / 2, tile.top() + 2,
                                LibraryModel::PictureSize, LibraryModel::PictureSize);
        const QVariant picture = index.data(Qt::DecorationRole);
        // Until the model has a picture, a plain square of the same size is drawn, so the text
        // does not move when the picture comes.
        if (picture.canConvert<QImage>() && !picture.value<QImage>().isNull())
            painter->drawImage(pictureRect, picture.value<QImage>());
        else
            painter->fillRect(pictureRect, option.palette.window());
        painter->setPen(selected ? option.palette.highlightedText().color() : option.palette.text().color());
        const QFontMetrics metrics(option.font);
        const QRect nameRect(tile.left() + 2, pictureRect.bottom() + 3, tile.width() - 4, metrics.height());
        // A name too wide for the tile is cut with an ellipsis instead of running into its
        // neighbour.
        painter->drawText(nameRect, Qt::AlignHCenter,
                          metrics.elidedText(index.data(Qt::DisplayRole).toString(), Qt::ElideRight, nameRect.width()));
        const QRect countRect = nameRect.translated(0, metrics.height());
        painter->drawText(countRect, Qt::AlignHCenter, CountText(index));
        painter->restore();
    }

    static QString CountText(const QModelIndex& index) {
        const qint64 distinct = index.data(LibraryModel::DistinctRole).toLongLong();
        // -1 must be tested before the other negative values, which mean that the figure cannot be
        // built.
        if (distinct == -1) return QStringLiteral("tæller…");
        if (distinct < 0) return QStringLiteral("kan ikke bygges");
        return distinct == 1 ? QStringLiteral("1 løsning") : QStringLiteral("%1 løsninger").arg(distinct);
    }
};

}  // namespace

LibraryDialog::LibraryDialog(const QStringList& files, const QString& cacheFolder, QWidget* parent)
    : QDialog(parent),
      model_(new LibraryModel(files, cacheFolder, this)),
      shown_(new ShownFigures(this)),
      search_(new QLineEdit(this)),
      order_(new QComboBox(this)),
      view_(new QListView(this)) {
    setWindowTitle(QStringLiteral("Figurbibliotek"));
    shown_->setSourceModel(model_);
    // Rows are filtered and placed again when the model reports changed data, so a figure can move
    // while the dialog is open, as when its count arrives.
    shown_->setDynamicSortFilter(true);
    shown_->sort(0);

    search_->setPlaceholderText(QStringLiteral("Søg efter navn eller id"));
    search_->setClearButtonEnabled(true);
    order_->addItems({QStringLiteral("Navn"), QStringLiteral("Antal løsninger")});
    auto* orderLabel = new QLabel(QStringLiteral("Sortér efter:"), this);
    orderLabel->setBuddy(order_);
    auto* count = new QLabel(this);

    view_->setViewMode(QListView::IconMode);
    view_->setMovement(QListView::Static);
    view_->setResizeMode(QListView::Adjust);
    // Allowed because sizeHint gives the same size for every figure; the view then need not ask
    // for each one in a large library.
    view_->setUniformItemSizes(true);
    // The first screenful is laid out and painted before the rest of a large library.
    view_->setLayoutMode(QListView::Batched);
    view_->setBatchSize(200);
    view_->setSelectionMode(QAbstractItemView::SingleSelection);
    // The view does not take ownership of a delegate, so it is made a child of the view to be
    // deleted with it.
    view_->setItemDelegate(new FigureTile(view_));
    view_->setModel(shown_);
    view_->setGridSize({FigureTile::Width + 4, FigureTile::Height + 4});
    view_->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* open = buttons->addButton(QStringLiteral("Åbn"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QStringLiteral("Luk"), QDialogButtonBox::RejectRole);
    // Nothing is current at first; the button follows the view's current index from the connection
    // below.
    open->setEnabled(false);

    auto* top = new QHBoxLayout;
    top->addWidget(search_, 1);
    top->addWidget(orderLabel);
    top->addWidget(order_);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(count, 1);
    bottom->addWidget(buttons);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(view_, 1);
    layout->addLayout(bottom);
    resize(760, 560);

    // Captured by value, since the copy in the connection below is used long after this
    // constructor has returned.
    auto sayCount = [this, count] {
        count->setText(QStringLiteral("%1 af %2 figurer").arg(shown_->rowCount()).arg(model_->rowCount()));
    };
    sayCount();
    connect(search_, &QLineEdit::textChanged, this, [this, sayCount](const QString& text) {
        // The cast holds because the constructor makes shown_ a ShownFigures. The filter must be
        // set before sayCount, which reads the number of rows left.
        static_cast<ShownFigures*>(shown_)->SetSearch(text.trimmed());
        sayCount();
    });
    connect(order_, &QComboBox::currentIndexChanged, this, [this](int chosen) {
        // The box's index 1 is "Antal løsninger" and anything else sorts by name, so this must
        // follow the order of addItems above.
        static_cast<ShownFigures*>(shown_)->SetOrder(chosen == 1 ? Order::Solutions : Order::Name);
    });
    // This must come after setModel, which gives the view a new selection model; a connection to
    // an earlier one would not hear of changes.
    connect(view_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [open](const QModelIndex& current) { open->setEnabled(current.isValid()); });
    connect(view_, &QListView::activated, this, &LibraryDialog::Choose);
    connect(buttons, &QDialogButtonBox::accepted, this, [this] { Choose(view_->currentIndex()); });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

// The row is counted as shown, after filtering and sorting, so the same number can mean another
// figure once the search or order changes.
QString LibraryDialog::FileAt(int shownRow) const {
    return shown_->index(shownRow, 0).data(LibraryModel::FileRole).toString();
}

void LibraryDialog::Choose(const QModelIndex& index) {
    // The open button passes the current index, which may be invalid; the dialog then stays open
    // with nothing chosen.
    if (!index.isValid()) return;
    chosen_ = index.data(LibraryModel::FileRole).toString();
    accept();
}
