// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The controls of the desktop's window: Qt's widgets, with the operations of the handlers
// added where Qt has them under another name or with other text types.
#include "layout/layout.h"

#include <QColor>
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QRect>

#include <string>
#include <string_view>

using znakovit::ButtonFace;
using znakovit::Framed;
using znakovit::toPixels;
using znakovit::TwipsPerPixel;
using znakovit::Unframed;

// Colours are 0x00BBGGRR numbers; ButtonFace stands for the button colour of a light palette
// (lightPalette()), whatever the desktop's colours.
QColor toQColor(quint32 bgr);

// The handlers' texts are UTF-16, as are Qt's: both ways keep every character.
inline QString toQString(std::u16string_view text)
{
    return QString(reinterpret_cast<const QChar*>(text.data()), qsizetype(text.size()));
}
inline std::u16string toU16String(const QString& text)
{
    return text.toStdU16String();
}

constexpr QRect toPixels(int left, int top, int width, int height)
{
    return {toPixels(left), toPixels(top), toPixels(width), toPixels(height)};
}

// The program's pictures are PNG files, read by Qt's own PNG reader with the format named:
// a reader left to guess the format asks every image-format plugin, and so loads them all.
QPixmap readPng(const QString& path);
QSize pngSize(const QString& path);

// A picture. Its pixmap is decoded the first time the picture is shown, so that the
// pictures nobody has seen yet cost nothing at start. A framed picture (border style 1)
// shows a thin line on its outermost pixels, so the picture neither moves nor shrinks.
class Image : public QLabel
{
    Q_OBJECT
public:
    Image(int index, QWidget* parent);

    void setPicture(const QString& path);
    QString picture() const { return path_; }
    QSize pictureSize() const;
    // Draws the picture at this share of its own size (1: its own size), sharp on the screen's
    // pixels; drawn again for a screen of another density.
    void setPictureScale(qreal scale);
    qreal pictureScale() const { return scale_; }

    void setBorderStyle(int style);
    int borderStyle() const { return borderStyle_; }
    int index() const { return index_; }
    // The tooltip's text, "" where it has none.
    std::u16string toolTip() const { return toU16String(QWidget::toolTip()); }

signals:
    void Click(int index);
    void MouseMove(int index);
    void FocusedFromOutside(int index);

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void loadPicture();

    int index_;
    int borderStyle_ = 0;
    bool pressed_ = false;
    bool loaded_ = false;
    qreal scale_ = 1.0;
    qreal loadedRatio_ = 0.0;
    QString path_;
};

// A text label: opaque in the window's colour, text at the top left, broken at word
// boundaries and cut off at the bottom edge; it never grows.
class Label : public QLabel
{
    Q_OBJECT
public:
    explicit Label(QWidget* parent);

    using QLabel::setText;
    void setText(std::u16string_view text) { QLabel::setText(toQString(text)); }
    void setForeColor(quint32 bgr);
    quint32 foreColor() const { return foreColor_; }

private:
    quint32 foreColor_ = 0;
};

// A work list, never shown: its items in the order they were added.
class ListBox : public QListWidget
{
public:
    using QListWidget::addItem;
    using QListWidget::QListWidget;
    void addItem(std::u16string_view text) { QListWidget::addItem(toQString(text)); }
    std::u16string itemText(int row) const { return toU16String(item(row)->text()); }
};

// A push button; "&" in its caption marks its access letter.
class CommandButton : public QPushButton
{
public:
    using QPushButton::QPushButton;
    using QPushButton::setText;
    void setText(std::u16string_view text) { QPushButton::setText(toQString(text)); }
    using QWidget::setToolTip;
    void setToolTip(std::u16string_view text) { QWidget::setToolTip(toQString(text)); }
    // Whether the form has it shown, whether or not the window is on the screen yet.
    bool isShown() const { return !isHidden(); }
};

// One of the direction options, all of one group.
class OptionButton : public QRadioButton
{
public:
    using QRadioButton::QRadioButton;
    bool isShown() const { return !isHidden(); }
};

// The pale frame around the letter grid. It draws its line only and lets the pointer
// through to the letters beneath it.
class Shape : public QFrame
{
    Q_OBJECT
public:
    Shape(quint32 borderColor, int borderWidth, QWidget* parent);

    quint32 borderColor() const { return borderColor_; }
    int borderWidth() const { return borderWidth_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    quint32 borderColor_;
    int borderWidth_;
};
