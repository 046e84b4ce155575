// Controls of the windows: thin Qt subclasses with the behaviours the windows rely on.
//
// - Edit: its textChanged fires whenever the text changes, also when a handler writes it.
// - ListBox: itemIndex() is -1 while nothing is selected (not Qt's current row); operatorClick fires when
//   the operator changes the selection by mouse or keyboard, or clicks an item; chosen fires when the
//   operator picks a line (a click, Enter), not when the keys move over it. While nothing is selected no
//   item shows the focus frame, and the first Down or Up selects the first item. A name typed in the list
//   selects the line of exactly that name before a longer one that begins with it. Its lines are one text
//   line each, of one height: the list places them itself, so that a line appended to a long list costs
//   what it costs in a short one (Qt's list view lays out every line again on each insertion).
// - ComboBox (editable): itemIndex() is the item chosen, and -1 once the typed text matches no item;
//   editTextChanged fires when the operator types or chooses an item. While nothing is chosen, the first
//   Down chooses the first item that is not empty.
// - Button: a disabled button cannot be clicked.
// - Image: loads a bitmap file or throws FileError.
// - Memo: loads its text from a Windows-1251 file and saves its lines to one.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFrame>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

namespace platform {

class Edit : public QLineEdit {
public:
    explicit Edit(QWidget* parent = nullptr);

    // Wide enough for `characters` digits; measured only when a layout asks, so that hidden windows
    // cost no font work at start-up.
    void setWidthInDigits(int characters) { m_digits = characters; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

private:
    int m_digits = 0;
};

class Label : public QLabel {
public:
    explicit Label(const QString& caption = {}, QWidget* parent = nullptr);
};

class Button : public QPushButton {
public:
    explicit Button(const QString& caption = {}, QWidget* parent = nullptr);
};

class CheckBox : public QCheckBox {
public:
    explicit CheckBox(const QString& caption = {}, QWidget* parent = nullptr);
};

class Panel : public QFrame {
public:
    explicit Panel(QWidget* parent = nullptr);
};

class ListBox : public QListWidget {
    Q_OBJECT
public:
    explicit ListBox(const QStringList& items = {}, QWidget* parent = nullptr);
    ~ListBox() override;

    // The selected position, -1 while nothing is selected.
    int itemIndex() const;
    // As the operator does it with a click: selects `position`, fires operatorClick and chosen.
    void choose(int position);
    // Called while chosen is handled on Enter: the key opened something of its own and does not go on to
    // the window's default button.
    void takeEnter() { m_enterTaken = true; }
    // Appends a line at the end.
    void addLine(const QString& line);
    QStringList lines() const;

    // Sized to show `rows` lines and its widest item without scrolling; measured only when a layout asks,
    // so that hidden windows cost no font work at start-up.
    void fitContents(int rows);
    // Wide enough for the widest of `texts` (lines still to come) beside a scroll bar.
    void fitWidthTo(const QStringList& texts);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    void keyboardSearch(const QString& search) override;

    // The places of the lines, one row of one height each, in place of Qt's layout of every line.
    QRect visualRect(const QModelIndex& index) const override;
    QModelIndex indexAt(const QPoint& point) const override;
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;
    // Qt's own goes to its list view's layout, which this list does not keep.
    void scrollToItem(const QListWidgetItem* item, ScrollHint hint = EnsureVisible);
    void doItemsLayout() override;

signals:
    void operatorClick();
    void chosen();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

protected:
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void updateGeometries() override;
    void scrollContentsBy(int dx, int dy) override;
    int horizontalOffset() const override;
    int verticalOffset() const override;
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    void setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags command) override;
    QRegion visualRegionForSelection(const QItemSelection& selection) const override;
    void rowsInserted(const QModelIndex& parent, int start, int end) override;

private:
    // The height of every line, and the width of the widest with its margins; measured again after a
    // change of font or style.
    int rowHeight() const;
    int contentsWidth() const;
    // Whole lines the viewport shows, at least one.
    int pageRows() const;
    // The line at `y` of the viewport, possibly outside the list.
    int rowAt(int y) const;
    mutable int m_rowHeight = -1;
    QSize fittedSize(QSize natural) const;
    // The widest line's advance, kept as lines are added, so that a long list is not measured whole each
    // time a layout asks; -1 until measured again after a removal, a change or a new font.
    int widestLine() const;
    // The advance of a line's text, measured once for each text while the font and the lines stay: a
    // facility's lists repeat their few substance names and amounts over thousands of lines.
    int lineWidth(const QFontMetrics& metrics, const QString& text) const;
    int m_fitRows = 0;
    QStringList m_widthSamples;
    mutable int m_widestLine = -1;
    mutable QHash<QString, int> m_lineWidths;
    bool m_enterTaken = false;
    QString m_search;
    QElapsedTimer m_searchTyped;
};

class ComboBox : public QComboBox {
public:
    explicit ComboBox(const QStringList& items = {}, QWidget* parent = nullptr);

    // The item chosen; -1 while the typed text matches no item.
    int itemIndex() const { return m_index; }
    QString text() const { return currentText(); }
    // As the operator does it: chooses the item at `position`.
    void choose(int position);
    // As the operator does it: replaces the typed text.
    void type(const QString& text);
    // As a kept document brings it back: shows `text` with `position` as the item chosen, firing nothing.
    void restore(const QString& text, int position);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void followText(const QString& text);
    int m_index = -1;
};

class Image : public QLabel {
public:
    explicit Image(QWidget* parent = nullptr);

    // Loads the bitmap at `path` in place of the previous picture; throws FileError when it cannot.
    void loadFromFile(const QString& path);
    // The bitmap at `path`, decoded; throws FileError when it cannot be.
    static QPixmap readPicture(const QString& path);
    // Shows `picture`, read from `path`, in place of the previous one.
    void showPicture(const QPixmap& picture, const QString& path);
    // Shows no picture, as before the first load.
    void clearPicture();
    // The file of the picture shown, empty before any.
    QString fileName() const { return m_fileName; }

private:
    QString m_fileName;
};

class Memo : public QPlainTextEdit {
public:
    explicit Memo(QWidget* parent = nullptr);

    QStringList lines() const;
    // Replaces the text by the lines, one paragraph each.
    void setLines(const QStringList& lines);
    // Replaces the text by the lines of a Windows-1251 file; throws FileError when it cannot be read.
    void loadFromFile(const QString& path);
    // Replaces the file, whole or not at all, by every line followed by CR LF in Windows-1251; throws
    // FileError when it cannot be written.
    void saveToFile(const QString& path) const;
};

} // namespace platform
