#pragma once

/*
 * The page count of the upload flows (PdfPageCounter) read from the PDF
 * reader's module, which is loaded on the first count and kept. The credit
 * report and the bank-statement uploads both count pages, so both install it;
 * installing again changes nothing.
 */
namespace PdfPageCountLoader {

void install();

} // namespace PdfPageCountLoader
