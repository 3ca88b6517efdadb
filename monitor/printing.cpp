/*
 * Prints the window's data table as text on one page and its charts in landscape. Each overload
 * without a printer takes the default printer and hands it to the overload that takes one. The
 * form's print handlers supply the CSV grid's cells or a chart by its id.
 */
#include "monitor/printing.h"

#include "monitor/chartlayer.h"
#include "monitor/csvgrid.h"
#include "monitor/form.h"
#include "platform/messagebox.h"
#include "platform/textprinter.h"

namespace monitor {

// Widths are in character units. PrintColumnAdvance multiplies each by 16, so the Date column (9)
// moves the next cell 144 units to the right.
const int PrintColWidths[kPrintColumnCount] = {
    5, 9, 9, 7, 7, 7,        // row number, Date, Time, T1..T3
    5, 5, 5, 5, 5, 5, 5, 5,  // A1..A8
    3,                       // D12
    2, 2, 2, 2, 2, 2, 2, 2,  // D11..D4
    3, 3, 3, 3,              // D3..D1, O8
    2, 2, 2, 2, 2, 2, 2, 2,  // O7..O1, Status
};

int PrintColumnAdvance(int col) {
  // Any column index outside the table advances by 48, the same as a width of 3.
  if (col >= 0 && col < kPrintColumnCount) return 16 * PrintColWidths[col];
  return 16 * 3;
}

void PrintTable(platform::TextPrinter& printer, int columns, int rows, const CellText& cell) {
  printer.SetTitle(kTablePrintTitle);
  printer.RunJob([&] {
    printer.SetFont(kTablePrintFont, kTablePrintFontSize, Qt::black, kTablePrintFontStretch);
    const int bottom = printer.PageHeight();
    const int right = printer.PageWidth();
    for (int i = 0; i < rows; ++i) {
      // The row offset is computed in long long so that a large row count cannot overflow int
      // before it is compared with the page height.
      const long long y = kTablePrintTop + static_cast<long long>(kTablePrintPitch) * i;
      if (y >= bottom) break;  // one page: what lies below its edge is not printed
      long long x = kTablePrintLeft;
      // A cell that starts left of the right edge is still printed, even if its text runs past the
      // edge.
      for (int j = 0; j < columns && x < right; ++j) {
        printer.TextOut(static_cast<int>(x), static_cast<int>(y), cell(j, i));
        x += PrintColumnAdvance(j);
      }
    }
  });
}

void PrintTable(int columns, int rows, const CellText& cell) {
  std::unique_ptr<platform::TextPrinter> printer = platform::TextPrinter::Default();
  PrintTable(*printer, columns, rows, cell);
}

void PrintChart(Chart& chart, const std::string& job, platform::TextPrinter& printer) {
  printer.SetOrientation(platform::TextPrinter::Orientation::Landscape);
  chart.Print(printer, job);
}

void PrintChart(Chart& chart, const std::string& job) {
  std::unique_ptr<platform::TextPrinter> printer = platform::TextPrinter::Default();
  PrintChart(chart, job, *printer);
}

// The table print and the eleven chart prints of the window, all on the default printer.

void TForm1::Print1Click() {
  EnsureCSVPage();
  const CsvGrid* grid = grid_;
  // The lambda captures only the grid pointer, so each cell is read while the print job runs.
  PrintTable(grid->ColCount(), grid->RowCount(),
             [grid](int col, int row) { return grid->cell(col, row); });
}

// The chart's job name comes from its ChartInfoOf entry.
void TForm1::PrintChannelChart(ChartId id) { PrintChart(*ChartById(id), ChartInfoOf(id).job); }

void TForm1::PrintTClick() { PrintChannelChart(kChannelChartT1); }
void TForm1::PrintC1() { PrintChannelChart(kChannelChartC1); }
void TForm1::PrintC2() { PrintChannelChart(kChannelChartC2); }
void TForm1::PrintA(int n) { PrintChannelChart(ChannelChartA(n)); }

}  // namespace monitor
