// Mnemonics of buttons and menu items.
#include "platform/Mnemonics.h"

#include <QAbstractButton>
#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QWidget>

#include <functional>
#include <map>
#include <set>
#include <vector>

namespace platform {

namespace {

// Where the marker of `text` stands; -1 without one. "&&" is a written "&".
int markerAt(const QString& text) {
    for (int i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != u'&')
            continue;
        if (text[i + 1] == u'&') {
            ++i;
            continue;
        }
        return i;
    }
    return -1;
}

// The letters (and digits) of `text` in the order a mnemonic prefers them: at `pass` 0 its first letter, 1
// the first letters of its words, 2 any; lower case.
QString letters(const QString& text, int pass) {
    QString out;
    for (int i = 0; i < text.size(); ++i) {
        if (!text[i].isLetterOrNumber())
            continue;
        const bool wordStart = i == 0 || !text[i - 1].isLetterOrNumber();
        if (pass == 2 || (pass == 1 && wordStart) || (pass == 0 && out.isEmpty()))
            out += text[i].toLower();
        if (pass == 0)
            break;
    }
    return out;
}

// `text` with the marker before `letter`: where a word begins with it, else where it first stands.
QString markedAt(const QString& text, QChar letter) {
    int first = -1;
    for (int i = 0; i < text.size(); ++i) {
        if (text[i].toLower() != letter)
            continue;
        if (i == 0 || !text[i - 1].isLetterOrNumber())
            return text.left(i) + u'&' + text.mid(i);
        if (first < 0)
            first = i;
    }
    return text.left(first) + u'&' + text.mid(first);
}

using Captions = std::vector<std::pair<QString, std::function<void(const QString&)>>>;

// The letters chosen, one per caption (null where none is chosen) and who holds each letter.
struct Choice {
    const Captions& captions;
    QString blocked; // marked already, kept
    std::vector<QChar> letterOf;
    std::map<QChar, std::size_t> holder;

    bool free(QChar letter) const { return !blocked.contains(letter) && !holder.count(letter); }
    void take(std::size_t i, QChar letter) {
        letterOf[i] = letter;
        holder[letter] = i;
    }
    // Gives caption `i` a letter, moving a caption that holds one of its letters to another of its own
    // where that frees it.
    bool reach(std::size_t i, std::set<QChar>& seen) {
        for (const QChar letter : letters(captions[i].first, 2)) {
            if (blocked.contains(letter) || !seen.insert(letter).second)
                continue;
            const auto held = holder.find(letter);
            if (held == holder.end() || reach(held->second, seen)) {
                take(i, letter);
                return true;
            }
        }
        return false;
    }
};

// Gives each caption that has no mnemonic one of its letters not yet taken: first the captions whose first
// letter is free take it, then the others a word's first letter, then any letter ("Закрыть" keeps its З
// before "Определение площади зоны" reaches it); where the letters run short, a caption gives up its
// letter for another of its own so that every caption that can have one has one.
void assign(const Captions& captions, const QString& taken) {
    Choice choice{captions, taken, std::vector<QChar>(captions.size()), {}};
    std::vector<bool> needs(captions.size());
    for (std::size_t i = 0; i < captions.size(); ++i) {
        const QString& text = captions[i].first;
        if (const QChar letter = mnemonicOf(text); !letter.isNull())
            choice.blocked += letter;
        needs[i] = !text.isEmpty() && mnemonicOf(text).isNull();
    }
    for (int pass = 0; pass < 3; ++pass)
        for (std::size_t i = 0; i < captions.size(); ++i) {
            if (!needs[i] || !choice.letterOf[i].isNull())
                continue;
            for (const QChar letter : letters(captions[i].first, pass))
                if (choice.free(letter)) {
                    choice.take(i, letter);
                    break;
                }
        }
    for (std::size_t i = 0; i < captions.size(); ++i)
        if (needs[i] && choice.letterOf[i].isNull()) {
            std::set<QChar> seen;
            choice.reach(i, seen);
        }
    for (std::size_t i = 0; i < captions.size(); ++i)
        if (needs[i] && !choice.letterOf[i].isNull())
            captions[i].second(markedAt(captions[i].first, choice.letterOf[i]));
}

} // namespace

QString visibleCaption(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (int i = 0; i < text.size(); ++i) {
        if (text[i] == u'&' && i + 1 < text.size())
            ++i;
        out += text[i];
    }
    return out;
}

QChar mnemonicOf(const QString& text) {
    const int at = markerAt(text);
    return at < 0 ? QChar() : text[at + 1].toLower();
}

void assignMnemonics(QWidget* window) {
    Captions captions;
    QString taken;
    for (QMenuBar* bar : window->findChildren<QMenuBar*>()) {
        if (bar->window() != window)
            continue;
        for (QAction* title : bar->actions())
            if (const QChar letter = mnemonicOf(title->text()); !letter.isNull())
                taken += letter;
    }
    // The menus of the menu bar and those a button pops up.
    for (QMenu* menu : window->findChildren<QMenu*>())
        if (menu->parentWidget() != nullptr && menu->parentWidget()->window() == window)
            assignMnemonics(menu);
    for (QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
        if (button->window() != window)
            continue;
        captions.emplace_back(button->text(), [button](const QString& text) { button->setText(text); });
    }
    assign(captions, taken);
}

void assignMnemonics(QMenu* menu) {
    Captions captions;
    for (QAction* item : menu->actions()) {
        if (item->isSeparator())
            continue;
        captions.emplace_back(item->text(), [item](const QString& text) { item->setText(text); });
        if (QMenu* submenu = item->menu())
            assignMnemonics(submenu);
    }
    assign(captions, QString());
}

} // namespace platform
