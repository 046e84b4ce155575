// Controls of the windows: thin Qt subclasses with the behaviours the windows rely on.
#include "platform/Controls.h"

#include "text/Errors.h"
#include "text/Files.h"
#include "text/TextFile.h"

#include <QApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPaintEvent>
#include <QPixmap>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyledItemDelegate>

#include <algorithm>

namespace platform {

namespace {

// Qt makes the first item current when a list gets the focus, selected or not, and its focus frame then
// looks like a choice the operator never made.
class SelectionFocusDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        // ListBox::paintEvent marks the current row as focused, and painting passes through here:
        // a row that is current but not selected loses the frame, a selected one keeps it.
        if (!option->state.testFlag(QStyle::State_Selected))
            option->state &= ~QStyle::State_HasFocus;
    }
};

} // namespace

Edit::Edit(QWidget* parent) : QLineEdit(parent) {}

QSize Edit::sizeHint() const {
    QSize size = QLineEdit::sizeHint();
    // With m_digits at 0 Qt's own width stands. Otherwise the field is as wide as that many zeros
    // plus 12 pixels: 5 digits of 8 pixels each give 52.
    if (m_digits > 0)
        size.setWidth(fontMetrics().horizontalAdvance(QString(m_digits, QLatin1Char('0'))) + 12);
    return size;
}

QSize Edit::minimumSizeHint() const {
    QSize size = QLineEdit::minimumSizeHint();
    // The minimum equals the preferred width, so a layout does not squeeze the field below its
    // digits.
    if (m_digits > 0)
        size.setWidth(sizeHint().width());
    return size;
}

// Captions are plain text: one read from a file shows as it is, and never as markup that lays out without
// end or names a picture to read.
Label::Label(const QString& caption, QWidget* parent) : QLabel(caption, parent) {
    setTextFormat(Qt::PlainText);
}

Button::Button(const QString& caption, QWidget* parent) : QPushButton(caption, parent) {
    // In a dialog Qt lets a focused push button answer Enter by default; with this off, Enter goes
    // to the button set as the default one.
    setAutoDefault(false);
}

CheckBox::CheckBox(const QString& caption, QWidget* parent) : QCheckBox(caption, parent) {}

Panel::Panel(QWidget* parent) : QFrame(parent) {
    setFrameStyle(QFrame::Panel | QFrame::Raised);
}

ListBox::ListBox(const QStringList& items, QWidget* parent) : QListWidget(parent) {
    setSelectionMode(QAbstractItemView::SingleSelection);
    // Every line is one line of text: a line added to a long list is laid out without measuring the others.
    setUniformItemSizes(true);
    // The view does not take ownership of a delegate; the parent given here is what deletes it.
    setItemDelegate(new SelectionFocusDelegate(this));
    addItems(items);
    // -1 means the widest line is unknown and widestLine() must measure again. The widths kept per
    // text stay valid, since they depend on the font and not on the rows. Insertions are not
    // connected here because rowsInserted() raises the maximum itself.
    const auto forget = [this] { m_widestLine = -1; };
    connect(model(), &QAbstractItemModel::rowsRemoved, this, forget);
    connect(model(), &QAbstractItemModel::dataChanged, this, forget);
    // A reset drops the texts too, so the cache does not keep widths for lines of an emptied list.
    connect(model(), &QAbstractItemModel::modelReset, this, [this] {
        m_widestLine = -1;
        m_lineWidths.clear();
    });
    connect(model(), &QAbstractItemModel::layoutChanged, this, forget);
}

// The list's items are taken away after this part of it is gone: the widest line follows them no more.
ListBox::~ListBox() {
    disconnect(model(), nullptr, this, nullptr);
}

void ListBox::changeEvent(QEvent* event) {
    // Both the widths and the row height come from the font and style, so all three caches go, and
    // they go before Qt's handling, which may ask for sizes again.
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
        m_widestLine = -1;
        m_lineWidths.clear();
        m_rowHeight = -1;
    }
    QListWidget::changeEvent(event);
}

int ListBox::rowHeight() const {
    // One height serves all rows and is measured once, from row 0. An empty list answers with the
    // font height but does not store it, so the first real line is still measured. The result is
    // at least 1 because other methods divide by it.
    if (m_rowHeight > 0)
        return m_rowHeight;
    if (count() == 0)
        return std::max(1, fontMetrics().height());
    m_rowHeight = std::max(1, sizeHintForRow(0));
    return m_rowHeight;
}

int ListBox::contentsWidth() const {
    // The item delegate's margin on either side of a line's text.
    const int margin = style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1;
    // A style margin of 2 makes 3 pixels a side, so a widest line of 100 needs 106.
    return widestLine() + 2 * margin;
}

int ListBox::pageRows() const {
    // Counts whole rows only: a viewport of 100 pixels with rows of 18 gives 5. The minimum of 1
    // keeps page keys moving in a very low list.
    return std::max(1, viewport()->height() / rowHeight());
}

int ListBox::rowAt(int y) const {
    // Takes a viewport position: y 30 at offset 36 with rows of 18 is 66 / 18, row 3. The sign is
    // tested first because -5 / 18 would round to row 0. The result may lie past the last row, so
    // callers check or clamp it.
    const int at = y + verticalOffset();
    return at < 0 ? -1 : at / rowHeight();
}

int ListBox::horizontalOffset() const {
    return horizontalScrollBar()->value();
}

int ListBox::verticalOffset() const {
    const int value = verticalScrollBar()->value();
    // In per-item mode the bar counts lines, so value 2 with rows of 18 means 36 pixels; in pixel
    // mode the value is already the offset.
    return verticalScrollMode() == ScrollPerItem ? value * rowHeight() : value;
}

QRect ListBox::visualRect(const QModelIndex& index) const {
    if (!index.isValid() || index.model() != model())
        return {};
    const int height = rowHeight();
    // Computed from the row number alone, with no stored layout. A row is at least as wide as the
    // viewport, so its selection reaches the right edge even when the text is short.
    return {-horizontalOffset(), index.row() * height - verticalOffset(),
            std::max(contentsWidth(), viewport()->width()), height};
}

QModelIndex ListBox::indexAt(const QPoint& point) const {
    // The horizontal position is ignored: a point beside a short text still hits its row. Below
    // the last line the index is invalid, which lets mouseReleaseEvent() ignore clicks there.
    const int row = rowAt(point.y());
    if (row < 0 || row >= count())
        return {};
    return model()->index(row, 0, rootIndex());
}

void ListBox::scrollTo(const QModelIndex& index, ScrollHint hint) {
    if (!index.isValid() || index.model() != model())
        return;
    // A pending layout is run first, because it sets the scroll bar's range, and setValue() clamps
    // to that range.
    executeDelayedItemsLayout();
    const int row = index.row();
    const bool perItem = verticalScrollMode() == ScrollPerItem;
    // In lines or in pixels, as the scroll bar counts.
    const int top = perItem ? row : row * rowHeight();
    const int size = perItem ? 1 : rowHeight();
    const int page = perItem ? pageRows() : viewport()->height();
    QScrollBar* bar = verticalScrollBar();
    switch (hint) {
    // Moves the bar as little as possible. With a page of 5 and the bar at 0, row 7 gives 7 + 1 -
    // 5 = 3, so rows 3 to 7 show; a row already in view moves nothing.
    case EnsureVisible:
        if (top < bar->value())
            bar->setValue(top);
        else if (top + size > bar->value() + page)
            bar->setValue(top + size - page);
        break;
    case PositionAtTop:
        bar->setValue(top);
        break;
    case PositionAtBottom:
        bar->setValue(top + size - page);
        break;
    case PositionAtCenter:
        // Row 10 with a page of 5 gives 10 - (5 - 1) / 2 = 8, so rows 8 to 12 show.
        bar->setValue(top - (page - size) / 2);
        break;
    }
}

void ListBox::scrollToItem(const QListWidgetItem* item, ScrollHint hint) {
    // Goes through this class's scrollTo() and its row arithmetic, not through the one of
    // QListView, which relies on a layout this class does not build.
    scrollTo(indexFromItem(item), hint);
}

void ListBox::doItemsLayout() {
    // Bypasses QListView, which would place every item. With equal rows all positions are computed
    // on demand, so only the geometry update and the repaint of the base view are needed.
    QAbstractItemView::doItemsLayout();
}

// Nothing is laid out for a new line: the widest line and the scroll bars follow it, and only what it
// moves is drawn again (nothing where it is added below the lines shown).
void ListBox::rowsInserted(const QModelIndex& parent, int start, int end) {
    // A known maximum can only grow by the new lines, so only they are measured. An unknown one
    // stays unknown until widestLine() goes through the whole list.
    if (m_widestLine >= 0) {
        const QFontMetrics metrics(font());
        for (int i = start; i <= end; ++i)
            m_widestLine = std::max(m_widestLine, lineWidth(metrics, item(i)->text()));
    }
    // Calls the base view directly, since QListView would schedule a full layout. The scroll bars
    // are therefore updated explicitly on the next line.
    QAbstractItemView::rowsInserted(parent, start, end);
    updateGeometries();
    const QRect moved(0, start * rowHeight() - verticalOffset(), viewport()->width(), viewport()->height());
    viewport()->update(moved.intersected(viewport()->rect()));
}

void ListBox::updateGeometries() {
    const int height = rowHeight();
    // Lines that fit the list without scroll bars show none: the bars' own room must not call for them.
    const QSize whole = maximumViewportSize();
    const bool fits =
        count() == 0 || (count() * height <= whole.height() && contentsWidth() <= whole.width());
    QScrollBar* vertical = verticalScrollBar();
    if (verticalScrollMode() == ScrollPerItem) {
        const int page = pageRows();
        vertical->setSingleStep(1);
        vertical->setPageStep(page);
        vertical->setRange(0, fits ? 0 : std::max(0, count() - page));
    } else {
        vertical->setSingleStep(height);
        vertical->setPageStep(viewport()->height());
        vertical->setRange(0, fits ? 0 : std::max(0, count() * height - viewport()->height()));
    }
    QScrollBar* horizontal = horizontalScrollBar();
    horizontal->setSingleStep(height);
    horizontal->setPageStep(viewport()->width());
    horizontal->setRange(0, fits ? 0 : std::max(0, contentsWidth() - viewport()->width()));
    QAbstractItemView::updateGeometries();
}

void ListBox::scrollContentsBy(int, int) {
    // paintEvent() reads the offsets from the scroll bars, so the distances moved are not needed
    // and the whole viewport is drawn anew.
    viewport()->update();
}

QModelIndex ListBox::moveCursor(CursorAction action, Qt::KeyboardModifiers) {
    const int rows = count();
    if (rows == 0)
        return {};
    const QModelIndex current = currentIndex();
    // Without a current line any movement key leads to the first one.
    if (!current.isValid())
        return model()->index(0, 0, rootIndex());
    int row = current.row();
    switch (action) {
    case MoveUp:
    case MovePrevious:
        --row;
        break;
    case MoveDown:
    case MoveNext:
        ++row;
        break;
    case MovePageUp:
        row -= pageRows();
        break;
    case MovePageDown:
        row += pageRows();
        break;
    case MoveHome:
        row = 0;
        break;
    case MoveEnd:
        row = rows - 1;
        break;
    case MoveLeft:
    case MoveRight:
        break;
    }
    // Movement stops at the ends and does not wrap: Page Up from row 3 with a page of 5 gives -2,
    // which becomes 0.
    return model()->index(std::clamp(row, 0, rows - 1), 0, rootIndex());
}

void ListBox::setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags command) {
    QItemSelection selection;
    const QRect area = rect.normalized();
    // The rectangle counts by height only. One that lies wholly above or below the lines leaves
    // first greater than last; the empty selection is still passed on, so a command that clears
    // takes effect.
    const int first = std::max(0, rowAt(area.top()));
    const int last = std::min(count() - 1, rowAt(area.bottom()));
    if (first <= last)
        selection.select(model()->index(first, 0, rootIndex()), model()->index(last, 0, rootIndex()));
    selectionModel()->select(selection, command);
}

QRegion ListBox::visualRegionForSelection(const QItemSelection& selection) const {
    QRegion region;
    const int height = rowHeight();
    const int width = std::max(contentsWidth(), viewport()->width());
    for (const QItemSelectionRange& range : selection) {
        if (!range.isValid() || range.model() != model())
            continue;
        // Rows 2 to 4 of 18 pixels make one block 54 high. It is as wide as the rows paintEvent()
        // draws, so a repaint after a selection change leaves no old highlight at the side.
        const QRect rows(-horizontalOffset(), range.top() * height - verticalOffset(), width,
                         (range.bottom() - range.top() + 1) * height);
        region += rows.intersected(viewport()->rect());
    }
    return region;
}

// Only the lines in the area to paint are drawn, each as Qt's list view draws it.
void ListBox::paintEvent(QPaintEvent* event) {
    const int rows = count();
    if (rows == 0)
        return;
    QPainter painter(viewport());
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    // One option object serves all rows; each row starts again from this state, so selection or
    // focus set for one does not carry over to the next.
    const QStyle::State state = option.state;
    const QModelIndex current = currentIndex();
    const bool focus = (hasFocus() || viewport()->hasFocus()) && current.isValid();
    const bool enabled = state.testFlag(QStyle::State_Enabled);
    const QModelIndex hover =
        viewport()->underMouse() ? indexAt(viewport()->mapFromGlobal(QCursor::pos())) : QModelIndex();
    // With rows of 18 and no scrolling, an area from y 20 to 60 needs rows 1 to 3. Both ends are
    // clamped, as rowAt() may answer -1 or a row past the end.
    const int first = std::max(0, rowAt(event->rect().top()));
    const int last = std::min(rows - 1, rowAt(event->rect().bottom()));
    for (int row = first; row <= last; ++row) {
        const QModelIndex index = model()->index(row, 0, rootIndex());
        option.rect = visualRect(index);
        option.state = state;
        if (selectionModel()->isSelected(index))
            option.state |= QStyle::State_Selected;
        if (enabled) {
            const bool itemEnabled = model()->flags(index).testFlag(Qt::ItemIsEnabled);
            option.state.setFlag(QStyle::State_Enabled, itemEnabled);
            option.palette.setCurrentColorGroup(itemEnabled ? QPalette::Normal : QPalette::Disabled);
        }
        if (focus && index == current)
            option.state |= QStyle::State_HasFocus;
        option.state.setFlag(QStyle::State_MouseOver, index == hover);
        option.features.setFlag(QStyleOptionViewItem::Alternate, alternatingRowColors() && row % 2 == 1);
        itemDelegateForIndex(index)->paint(&painter, option, index);
    }
}

int ListBox::widestLine() const {
    // Measured on first need and then kept; 0 is a valid result for an empty list, which is why
    // unknown is -1.
    if (m_widestLine < 0) {
        const QFontMetrics metrics(font());
        m_widestLine = 0;
        for (int i = 0; i < count(); ++i)
            m_widestLine = std::max(m_widestLine, lineWidth(metrics, item(i)->text()));
    }
    return m_widestLine;
}

int ListBox::lineWidth(const QFontMetrics& metrics, const QString& text) const {
    // Equal texts are measured once. The key does not include the font, so the cache has to be
    // cleared whenever the font changes, as changeEvent() does.
    const auto known = m_lineWidths.constFind(text);
    if (known != m_lineWidths.constEnd())
        return *known;
    const int width = metrics.horizontalAdvance(text);
    m_lineWidths.insert(text, width);
    return width;
}

int ListBox::itemIndex() const {
    // Reads the selection and not the current row, because Qt can make a row current that nobody
    // chose. No selection gives -1.
    const auto selected = selectedItems();
    return selected.isEmpty() ? -1 : row(selected.first());
}

void ListBox::choose(int position) {
    // Selects as well as makes current, since itemIndex() looks at the selection. The signals
    // follow in the same order as after a mouse click, when the new position can already be read.
    setCurrentRow(position, QItemSelectionModel::ClearAndSelect);
    emit operatorClick();
    emit chosen();
}

void ListBox::addLine(const QString& line) {
    addItem(line);
}

QStringList ListBox::lines() const {
    QStringList out;
    for (int i = 0; i < count(); ++i)
        out << item(i)->text();
    return out;
}

void ListBox::fitContents(int rows) {
    m_fitRows = rows;
    // The height is fixed at the given rows, while the width may grow beyond the hint but not
    // shrink below it.
    setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
    updateGeometry();
}

void ListBox::fitWidthTo(const QStringList& texts) {
    // Replaces earlier samples. They widen the list for texts it may not hold yet, so it need not
    // change size when such a line arrives.
    m_widthSamples = texts;
    updateGeometry();
}

QSize ListBox::fittedSize(QSize natural) const {
    if (m_fitRows == 0 && m_widthSamples.isEmpty())
        return natural;
    const QFontMetrics metrics(font());
    int widest = widestLine();
    for (const QString& text : m_widthSamples)
        widest = std::max(widest, metrics.horizontalAdvance(text));
    // Room for the scroll bar is kept when the row count is not fitted or the lines exceed it.
    // With a widest text of 120, an average character of 7, a bar of 17 and a frame of 1, the
    // width is 120 + 14 + 17 + 2 = 153.
    const bool scrolls = m_fitRows == 0 || count() > m_fitRows;
    const int scrollBar = scrolls ? verticalScrollBar()->sizeHint().width() : 0;
    QSize size(widest + 2 * metrics.averageCharWidth() + scrollBar + 2 * frameWidth(), natural.height());
    if (m_fitRows > 0) {
        // An empty list has no row to measure, so the height is estimated from the font. Five rows
        // of 18 with a frame of 1 give 90 + 2 + 2 = 94.
        const int row = count() > 0 ? sizeHintForRow(0) : metrics.height() + 2;
        size.setHeight(row * m_fitRows + 2 * frameWidth() + 2);
    }
    return size;
}

QSize ListBox::sizeHint() const {
    return fittedSize(QListWidget::sizeHint());
}

QSize ListBox::minimumSizeHint() const {
    if (m_fitRows == 0 && m_widthSamples.isEmpty())
        return QListWidget::minimumSizeHint();
    // The fitted width is also the minimum. The height is held only after fitContents(); with
    // width samples alone the list may still shrink to Qt's minimum height.
    QSize size = fittedSize(QListWidget::minimumSizeHint());
    if (m_fitRows == 0)
        size.setHeight(QListWidget::minimumSizeHint().height());
    return size;
}

void ListBox::mouseReleaseEvent(QMouseEvent* event) {
    // Qt's handling comes first, so the selection is settled when the handlers run. A click on the
    // line already selected emits both signals again.
    QListWidget::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && itemAt(event->position().toPoint()) != nullptr) {
        emit operatorClick();
        emit chosen();
    }
}

void ListBox::keyPressEvent(QKeyEvent* event) {
    // Qt would move on from the unselected current item and skip the first one.
    const bool arrow = event->key() == Qt::Key_Down || event->key() == Qt::Key_Up;
    if (arrow && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier && itemIndex() < 0 &&
        count() > 0) {
        choose(0);
        event->accept();
        return;
    }
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && itemIndex() >= 0) {
        // Cleared before the signal, so it is true afterwards only if it was set while the
        // handlers ran. Then Enter ends here; otherwise Qt handles it as usual.
        m_enterTaken = false;
        emit chosen();
        if (m_enterTaken) {
            event->accept();
            return;
        }
    }
    // Emitted only when the key really changed the choice, so Up on the first line is silent.
    // Unlike choose(), this path does not emit chosen().
    const int before = itemIndex();
    QListWidget::keyPressEvent(event);
    if (itemIndex() != before)
        emit operatorClick();
}

// Qt selects the first line that begins with the typed text, so "Хлор" would stop at "Хлористый водород"
// when that comes first; a line of exactly the typed name wins. A letter typed again moves on to the next
// line that begins with it, as in Qt.
void ListBox::keyboardSearch(const QString& search) {
    if (search.isEmpty())
        return;
    // Letters add up to one search text until a pause exceeds Qt's keyboard interval; the next
    // letter then starts a new one.
    if (!m_searchTyped.isValid() || m_searchTyped.elapsed() > QApplication::keyboardInputInterval())
        m_search.clear();
    m_searchTyped.start();
    // Typing the same single letter again leaves the search text at one letter and steps on, so a
    // doubled first letter is taken as a repeat and not as a two-letter prefix.
    const bool sameLetter = m_search.size() == 1 && search == m_search;
    if (!sameLetter)
        m_search += search;
    int found = -1;
    for (int i = 0; i < count() && found < 0; ++i)
        if (!sameLetter && item(i)->text().compare(m_search, Qt::CaseInsensitive) == 0)
            found = i;
    const int start = std::max(0, currentRow() + (sameLetter ? 1 : 0));
    for (int step = 0; step < count() && found < 0; ++step) {
        const int i = (start + step) % count();
        if (item(i)->text().startsWith(m_search, Qt::CaseInsensitive))
            found = i;
    }
    // Without a match the selection stays. With one, keyPressEvent() notices the new position and
    // emits operatorClick().
    if (found >= 0)
        setCurrentRow(found, QItemSelectionModel::ClearAndSelect);
}

ComboBox::ComboBox(const QStringList& items, QWidget* parent) : QComboBox(parent) {
    setEditable(true);
    // Text the operator types is neither added to the items nor completed to one of them.
    setInsertPolicy(QComboBox::NoInsert);
    setCompleter(nullptr);
    addItems(items);
    // Adding items to an empty combo box makes the first one current; this undoes it, so the box
    // opens with no choice.
    setCurrentIndex(-1);
    setEditText(QString());
    m_index = -1;
    // Connected before any window's handler, so the position is current when the handler reads it.
    connect(this, &QComboBox::editTextChanged, this, &ComboBox::followText);
    // Two items may have the same text, and a search by text would find the first; the activated
    // signal tells which one was picked.
    connect(this, &QComboBox::activated, this, [this](int index) { m_index = index; });
}

void ComboBox::followText(const QString& text) {
    // A position whose text still matches is kept, so equal items do not jump to the first of
    // them. Otherwise the match must be exact, including case, and other text gives -1.
    if (m_index >= 0 && m_index < count() && itemText(m_index) == text)
        return;
    m_index = findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
}

void ComboBox::choose(int position) {
    // Set first, so that followText(), called by the text change below, finds the position already
    // matching.
    m_index = position;
    setCurrentIndex(position);
    // Setting an index that is already current does not restore text edited since, so the text is
    // then written separately.
    if (currentText() != itemText(position))
        setEditText(itemText(position));
}

// Qt would move from no item to the first, the empty one, which chooses nothing.
void ComboBox::keyPressEvent(QKeyEvent* event) {
    const bool down = event->key() == Qt::Key_Down && (event->modifiers() & ~Qt::KeypadModifier) == 0;
    if (down && currentIndex() < 0 && currentText().isEmpty()) {
        // With the items "", "A" and "B" the first Down chooses position 1. If all are empty, the
        // key goes on to Qt.
        for (int i = 0; i < count(); ++i) {
            if (!itemText(i).isEmpty()) {
                choose(i);
                event->accept();
                return;
            }
        }
    }
    QComboBox::keyPressEvent(event);
}

void ComboBox::type(const QString& text) {
    // The text change signal runs as for typed text, so followText() updates the position and the
    // connected handlers react.
    setEditText(text);
}

void ComboBox::restore(const QString& text, int position) {
    // No handler runs during a restore, and neither does followText(), so the position is set by
    // hand. The text comes after the index because setting the index overwrites it, and the saved
    // text may differ from the item's.
    const QSignalBlocker blocker(this);
    setCurrentIndex(position);
    setEditText(text);
    m_index = position;
}

Image::Image(QWidget* parent) : QLabel(parent) {
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

void Image::loadFromFile(const QString& path) {
    // The picture is read in full before it is shown: if reading throws, the previous picture and
    // its file name remain.
    showPicture(readPicture(path), path);
}

QPixmap Image::readPicture(const QString& path) {
    // A sector picture is a few hundred kilobytes; the bound only keeps a wrong file from filling the memory.
    constexpr qint64 maxPictureBytes = 64 << 20;
    QPixmap picture;
    if (!picture.loadFromData(text::readRegularFile(path, maxPictureBytes)))
        throw text::FileError(
            QStringLiteral("Не удаётся открыть файл «%1»: файл не является рисунком").arg(path));
    return picture;
}

void Image::showPicture(const QPixmap& picture, const QString& path) {
    // Picture and path are changed together here and in clearPicture(), so the stored name belongs
    // to what is shown.
    setPixmap(picture);
    m_fileName = path;
}

void Image::clearPicture() {
    setPixmap(QPixmap());
    m_fileName.clear();
}

Memo::Memo(QWidget* parent) : QPlainTextEdit(parent) {
    // Long lines wrap at the widget's width, so no horizontal bar is needed; text below the lower
    // edge gets no bar either.
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

QStringList Memo::lines() const {
    const QString text = toPlainText();
    // Splitting an empty text would give one empty line; an empty memo gives none. A final line
    // break does count: "a" followed by a break gives "a" and an empty line.
    if (text.isEmpty())
        return {};
    return text.split(u'\n');
}

void Memo::setLines(const QStringList& lines) {
    setPlainText(lines.join(u'\n'));
}

void Memo::loadFromFile(const QString& path) {
    setLines(text::readLines(path));
}

void Memo::saveToFile(const QString& path) const {
    text::writeLines(path, lines());
}

} // namespace platform
