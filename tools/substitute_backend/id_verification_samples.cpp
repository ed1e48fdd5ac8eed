#include "id_verification_samples.h"

IdCheckRecord *IdVerificationSamples::byId(const QString &id)
{
    for (IdCheckRecord &check : checks) {
        if (check.id == id)
            return &check;
    }
    return nullptr;
}

QByteArray IdVerificationSamples::ktpPhoto()
{
    // A 160x100 drawing of a card: a blue band, a photo box and text lines.
    return QByteArray::fromBase64(
        "iVBORw0KGgoAAAANSUhEUgAAAKAAAABkCAIAAACO1KzYAAAA+"
        "klEQVR42u3ZsRGAIBBFQfqwPnowNqYwYmIKMDSwAFogUjx35hXAuMmfM225KHDJJwAswAIswAIswAIMWIAFWIAFWIA"
        "FGLAA64PA53UrcIABC7AAC7AAC7AAAxZgARZgrQJcW3++ybftR/"
        "lz8YEFGDBgwIABAwYMGDBgwAIswICdKp0qAQMGDBgwYFnRAgwYMGDAgAEDBgwYD2ABBuxU6VQJGDBgwIABG1lGlgAL"
        "MGDAgAEDBgwYMGABllOlUyVgwIABAwZsZBlZgAELsAADBgwYMGDAgAEDlr9JTpWAAQMGDBiwkWVkAV4FWIAFWIAFWI"
        "AFGLAAC7DebQA3ZvFVzcl0EAAAAABJRU5ErkJggg==");
}

QByteArray IdVerificationSamples::selfiePhoto()
{
    // A 100x100 drawing of a face.
    return QByteArray::fromBase64(
        "iVBORw0KGgoAAAANSUhEUgAAAGQAAABkCAIAAAD/"
        "gAIDAAABC0lEQVR42u3cQRFCMRAD0PgXgBJEIIIDd0xgAYa2f7t9M1Hwjm2yeTzf8mWCABYsWLBgwUIACxYsWLBgIY"
        "AFCxYsWLAQwGqK9brfvs+hWD8ZFVHLXkbXqmVrqcVe2ZppMVl6SK3xSg+mNWRpJjXVK/"
        "2k5nmlpdQkr3SVmuEF6zqsUlLDvdJbaqwXrCuwykoN9MoJUqO8YMEqi7WF1BAvWLBqYm0k9b8XLFiwYMGCBQsWLFiw"
        "YMGCBQtWTSzvWbBgVcDyuwMLlq7DZl0HLRpYmn86pQq4B2DpwVtY2O5YhdkbHrA3tGS1kba+"
        "d9fBxRC3aNyigQVLYMGCBQsWLIEFCxYsWLAEFixYsJrlA2NXo0XyLEh/AAAAAElFTkSuQmCC");
}

QByteArray IdVerificationSamples::pdfStatement(const QString &title)
{
    const QByteArray text = "BT /F1 12 Tf 40 780 Td (" + title.toLatin1() + ") Tj ET";
    return "%PDF-1.4\n1 0 obj<</Type/Catalog/Pages 2 0 R>>endobj\n"
           "2 0 obj<</Type/Pages/Kids[3 0 R]/Count 1>>endobj\n"
           "3 0 obj<</Type/Page/Parent 2 0 R/MediaBox[0 0 595 842]/Contents 4 0 R>>endobj\n"
           "4 0 obj<</Length " +
           QByteArray::number(text.size()) + ">>stream\n" + text +
           "\nendstream endobj\ntrailer<</Root 1 0 R>>\n%%EOF\n";
}
