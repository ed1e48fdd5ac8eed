#pragma once

class QWidget;

/*
 * An editor (a line or text edit) inside a field whose box paints the
 * field's fill and border: the editor shows only its text. Its palette's
 * clear base does that without the style sheet engine, which made a form of
 * many fields slow to show. Under a parent with a style sheet, though, the
 * engine draws every editor's panel and fills it white whatever its palette
 * says; there the editor is given a clear background of its own style sheet,
 * at no extra cost, as the engine styles it anyway.
 */
namespace ClearEditor {

void apply(QWidget *editor);

} // namespace ClearEditor
