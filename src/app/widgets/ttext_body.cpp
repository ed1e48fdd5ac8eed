/*
 * Sets up a word-wrapping label, settling each missing option here except the colour, which
 * TextStyle receives still unset.
 */
#include "ttext_body.h"

#include "app/widgets/text_style.h"
#include "utils/font_family.h"

TtextBody::TtextBody(const QString &text,
                     double fontSize,
                     int fontWeight,
                     std::optional<Qt::Alignment> textAlign,
                     std::optional<QColor> color,
                     std::optional<QString> fontFamily,
                     QWidget *parent)
    : KeptHeightLabel(text, parent)
{
    // Characters such as "<" in the caller's text are shown literally instead of being read as
    // markup.
    setTextFormat(Qt::PlainText);
    setWordWrap(true);
    setAlignment(textAlign.value_or(Qt::AlignLeft) | Qt::AlignVCenter);
    TextStyle{fontFamily.value_or(FontFamily::poppins), fontSize, fontWeight, color}.applyTo(this);
}
