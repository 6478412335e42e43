// clsEngWord: one word as a strip of three picture areas (English, transcription glyphs, Chinese
// meaning), each as wide as its text and packed from the left, so the strip follows the word.
// Positions and sizes are kept in twips; the widgets follow them.
#pragma once

#include "widgets/picture_box.h"

#include <QCursor>
#include <QPixmap>
#include <QWidget>
#include <cstdint>
#include <functional>

class clsEngWord : public QWidget {
    Q_OBJECT
public:
    explicit clsEngWord(QWidget* parent = nullptr);

    void ShowWord(const QString& vEngWord, const QString& vChineseWord, const QString& vPronWord);
    void RaiseASecond();
    // Sum of the widths of the text's characters, one by one, plus the last one again (twips).
    int32_t GetStrWidth(const QString& text, const lexi::PictureBox* area);

    struct Place {
        int left = 0, top = 0, width = 0, height = 0; // twips
    };
    Place place(const lexi::PictureBox* area) const;
    int widthTwips() const { return width_; }
    // How far down, in pixels from the strip's top, a printed English word or meaning reaches.
    int textBottom() const;
    int heightTwips() const { return height_; }
    // Moves the control inside its container (twips).
    void moveTwips(int left, int top);
    int leftTwips() const { return left_; }
    int topTwips() const { return top_; }
    // Sets the size; the resize rule then gives it the size of its areas.
    void setSizeTwips(int width, int height);

    // Appearance of the bare surface; every setter tells the container the property's name.
    QFont Font() const { return font(); }
    void setFont(const QFont& font);
    bool FontBold() const { return font().bold(); }
    void setFontBold(bool on);
    bool FontItalic() const { return font().italic(); }
    void setFontItalic(bool on);
    QString FontName() const { return font().family(); }
    void setFontName(const QString& name);
    float FontSize() const { return static_cast<float>(font().pointSizeF()); }
    void setFontSize(float points);
    bool FontStrikethru() const { return font().strikeOut(); }
    void setFontStrikethru(bool on);
    bool FontTransparent() const { return fontTransparent_; }
    void setFontTransparent(bool on);
    bool FontUnderline() const { return font().underline(); }
    void setFontUnderline(bool on);
    uint32_t ForeColor() const;
    void setForeColor(uint32_t bgr);
    int16_t MousePointer() const { return mousePointer_; }
    void setMousePointer(int16_t code);
    QPixmap MouseIcon() const { return mouseIcon_; }
    void setMouseIcon(const QPixmap& icon);
    QPixmap Picture() const { return {}; }
    void setPicture(const QPixmap&) {}

    lexi::PictureBox* picEngWord;
    lexi::PictureBox* picPron;
    lexi::PictureBox* PicChinese;

signals:
    void Click();
    void DblClick();
    void KeyDown(int16_t& KeyCode, int16_t& Shift);
    void KeyPress(int16_t& KeyAscii);
    void KeyUp(int16_t& KeyCode, int16_t& Shift);
    void MouseMove(int16_t& Button, int16_t& Shift, float& X, float& Y);
    void MouseDown(int16_t& Button, int16_t& Shift, float& X, float& Y);
    void MouseUp(int16_t& Button, int16_t& Shift, float& X, float& Y);
    void Resize();
    void OnSecond();
    void WidthResize();
    // The container's notice that a property of the given name has changed.
    void PropertyChanged(const QString& name);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    void setPlace(lexi::PictureBox* area, int left, int width);
    void applyGeometry();
    void resizeRule();
    void changed(const char* name);
    void changeFont(const char* name, const std::function<void(QFont&)>& change);
    void applyPointer();
    void raiseMouse(int kind, QMouseEvent* event);

    Place places_[3];
    int left_ = 0, top_ = 0, width_ = 5610, height_ = 315;
    bool applying_ = false;
    bool fontTransparent_ = true;
    int16_t mousePointer_ = 0;
    QPixmap mouseIcon_;
    bool afterDoubleClick_ = false;
};
