// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT
// Reading the parts lists people have: per kind of file the resistors and values it must find,
// the rows it must refuse, the parts it must not take for resistors; and hostile files.
#include "bom/csv_rows.h"
#include "bom/leading_references.h"
#include "bom/list_formats.h"
#include "bom/lz_string.h"
#include "bom/part_kind.h"
#include "bom/parts_list.h"
#include "bom/table_columns.h"
#include "bom/text_layouts.h"
#include "bom/xls_workbook.h"
#include "resistor_list/list_summary.h"
#include "resistor_list/value_groups.h"
#include "tools/spreadsheet_files.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QTest>

namespace {

// Finds the file under fixtures/bom/ with QFINDTESTDATA and returns its bytes, or an empty array
// when it cannot be opened; readsEachKindOfList checks for that empty array before parsing, so a
// missing fixture fails as missing and not as a refused list.
QByteArray fixture(const QString& name)
{
    QFile file(QFINDTESTDATA(QStringLiteral("fixtures/bom/") + name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// "value tolerance ×count refs" per group, as a test reads easily.
QStringList describe(const std::vector<tq::ValueGroup>& groups)
{
    QStringList lines;
    for (const tq::ValueGroup& group : groups) {
        QStringList references;
        for (const std::string& reference : group.references)
            references << QString::fromStdString(reference);
        // The first arg call fills %1 and %2, and the next two fill %3 and %4, e.g. "4700 1% x3
        // R1,R2,R3"; a group without tolerance shows "-", and trimmed drops the trailing blank a
        // group without references leaves, giving "100000 - x4".
        lines << QStringLiteral("%1 %2 x%3 %4")
                     .arg(QString::fromStdString(group.ohms.toString()),
                          group.tolerancePercent ? QString::fromStdString(group.tolerancePercent->toString()) + '%'
                                                 : QStringLiteral("-"))
                     .arg(group.count)
                     .arg(references.join(QLatin1Char(',')))
                     .trimmed();
    }
    return lines;
}

}  // namespace

using tq::tools::odsOf;
using tq::tools::xlsxOf;

// Each private slot runs as one test, and each _data slot fills a table that its partner runs once
// per row. Most of them hand bytes to tq::bom::readPartsList or a path to readPartsListFile, then
// compare the grouped resistors through describe and the counts of parts left out. Results convert
// to bool for success and carry error otherwise; the German messages are matched by fragment, and
// many checks also require that an error is a single line.
class TestPartsListReader : public QObject {
    Q_OBJECT

private slots:
    void readsEachKindOfList_data();
    void readsEachKindOfList();
    void marksSurfaceMountParts();
    void refusesWhatIsNoPartsList_data();
    void refusesWhatIsNoPartsList();
    void readsHostileLayouts_data();
    void readsHostileLayouts();
    void neverGivesAWrongPart_data();
    void neverGivesAWrongPart();
    void readsKicadSchematics_data();
    void readsKicadSchematics();
    void refusesBrokenSchematics_data();
    void refusesBrokenSchematics();
    void offersEveryFormatItReads();
    void refusesBrokenSpreadsheets();
    void survivesTheXlsHelper_data();
    void survivesTheXlsHelper();
    void unpacksLzStringWithinItsLimit();
    void boundsTheCellsAFileCanMake();
    void boundsWhatAFileDescribes_data();
    void boundsWhatAFileDescribes();
    void readsASheetUnderAnyNameOnce();
    void countsTheDepthOfEagleDescriptions();
    void namesTheColumnAndShowsTheCell();
    void leavesOutTotalRows();
    void saysResistorsAboveALateHeader();
    void namesARangeItCannotRead();
    void readsAHundredThousandRows();
    void refusesAFileOverTenMegabytesUnread();
    void expandsReferences_data();
    void expandsReferences();
    void tellsFixedResistorsFromOtherParts_data();
    void tellsFixedResistorsFromOtherParts();
    void takesReferencesFromTheStartOfAText_data();
    void takesReferencesFromTheStartOfAText();
    void findsTheHeaderRow_data();
    void findsTheHeaderRow();
};

// Columns: the fixture's file name, the described groups in the order groupResistors returns them
// (rising ohms in every row), the number of parts left out as not fitted, and the line numbers of
// the rows reported unreadable, in order.
void TestPartsListReader::readsEachKindOfList_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QStringList>("groups");
    QTest::addColumn<int>("dnp");
    QTest::addColumn<QList<int>>("unreadableLines");

    // Pots with R references, the capacitors, the thermistor and the NTC are never resistors here.
    QTest::newRow("kicad-cli-csv") << "kicad_bom.csv"
                                   << QStringList{"0.1 - x1 R18", "120 - x1 R3",
                                                  "1000 - x10 R7,R8,R9,R10,R11,R12,R13,R14,R15,R16",
                                                  "10000 - x3 R1,R2,R5"}
                                   << 1 << QList<int>{9};
    QTest::newRow("kicad-xml-netlist") << "kicad_netlist.xml" << QStringList{"120 1% x1 R2", "10000 1% x1 R1"} << 1
                                       << QList<int>{43};
    QTest::newRow("assembly-service") << "assembly_service.csv" << QStringList{"4700 - x3 R1,R2,R3", "1000000 1% x1 R4"}
                                      << 0 << QList<int>{};
    QTest::newRow("eagle-semicolons-quoted")
        << "eagle.csv" << QStringList{"4700 - x2 R1,R2", "2200000 - x1 R3"} << 0 << QList<int>{};
    QTest::newRow("spreadsheet-windows-1252")
        << "spreadsheet_de.csv" << QStringList{"220 5% x1 R2", "2200 - x1 R4", "5000 1% x1 R1"} << 1 << QList<int>{14};
    // "100000 - x4" has no references: a group's count can stand without designators, so describe
    // prints nothing after the count.
    QTest::newRow("tab-separated-with-bom")
        << "kit.tsv" << QStringList{"470 - x2 R1,R2", "1500 - x1 R3", "100000 - x4"} << 0 << QList<int>{};
    QTest::newRow("value-column-by-its-beginning")
        << "hand_made.csv" << QStringList{"330 - x2 R1,R2", "1000 - x1 R3"} << 0 << QList<int>{};
    QTest::newRow("easyeda-utf16-tabs-no-mark")
        << "easyeda_utf16.csv" << QStringList{"220 - x1 R3", "4700 - x2 R1,R2"} << 0 << QList<int>{};
    QTest::newRow("shift-jis-japanese-headers")
        << "japanese_shift_jis.csv" << QStringList{"4700 1% x1 R2", "10000 - x1 R1"} << 0 << QList<int>{};
    QTest::newRow("windows-1250-czech") << "czech_1250.csv" << QStringList{"1500 - x2 R1,R2", "47000 - x1 R3"} << 0
                                        << QList<int>{};
    QTest::newRow("markdown-in-prose") << "readme.md" << QStringList{"2.2 - x1 R3", "10000 - x2 R1,R2"} << 0
                                       << QList<int>{};
    QTest::newRow("eagle-partlist-text") << "eagle_partlist.txt"
                                         << QStringList{"4700 - x1 R2", "10000 - x1 R1", "1000000 1% x1 R3"} << 0
                                         << QList<int>{};
    QTest::newRow("free-form-lines") << "free_form.txt"
                                     << QStringList{"220 - x3 R5,R6,R7", "4700 - x1 R4", "10000 - x1 R3"} << 0
                                     << QList<int>{};
    QTest::newRow("columns-by-their-cells")
        << "unknown_headers.csv" << QStringList{"1000 - x1 R3", "10000 - x1 R1", "22000 - x1 R2"} << 0 << QList<int>{};
    // Notes and makers never make a part something else; two numbers in a description are unreadable.
    QTest::newRow("descriptions-and-notes")
        << "notes_and_descriptions.csv" << QStringList{"1000 1% x1 R2", "4700 5% x1 R1"} << 1 << QList<int>{6};
    // References at the start of the text, one of them on two boards with two values: counted, listed under neither.
    QTest::newRow("references-in-the-text")
        << "two_boards.md" << QStringList{"220 - x2 R2,R3", "390 - x1", "1200 - x2 R4", "10000 - x3 R5"} << 0
        << QList<int>{};
    // Columns aligned by tabs, the references of one value on two boards, the value in the text.
    QTest::newRow("tab-aligned-two-boards")
        << "tab_aligned_two_boards.txt"
        << QStringList{"0 - x1 R4", "470 1% x2 R11,R12", "4700 0.1% x2 R5,R6", "10000 1% x4 R1,R2,R3,R10"} << 0
        << QList<int>{};
    // The same laid out with tabs four wide.
    QTest::newRow("tab-aligned-four-wide")
        << "tab_aligned_four_wide.txt"
        << QStringList{"0 - x1 R4", "470 1% x2 R11,R12", "4700 0.1% x2 R5,R6", "10000 1% x4 R1,R2,R3,R10"} << 0
        << QList<int>{};
    // Distributors' descriptions as the only value, counts from the order, no designators.
    QTest::newRow("order-list-descriptions")
        << "order_list.csv"
        << QStringList{"470 - x20", "1000 - x3", "2200 1% x4", "3900 1% x5", "10000 1% x10", "47000 1% x2"} << 0
        << QList<int>{};
    // Copied from a grouped view: an open group read from its indented members, a closed one from its row.
    QTest::newRow("grouped-view") << "grouped_view.tsv" << QStringList{"4700 - x2 R4,R5", "10000 - x3 R1,R2,R3"} << 0
                                  << QList<int>{};
    // The same copied without a header, the members indented by blanks further than single parts.
    QTest::newRow("grouped-view-without-header")
        << "grouped_view_copied.txt" << QStringList{"4700 - x3 R3,R4,R5", "10000 - x2 R1,R2", "1000000 - x1 R6"} << 0
        << QList<int>{};
    // A block of "Key ....: value" lines per value, its references on the lines after them; a
    // key the block has begins the next one.
    QTest::newRow("block-report") << "block_report.txt"
                                  << QStringList{"220 - x2 R4,R6", "4700 5% x1 R3", "10000 1% x3 R1,R2,R5"} << 0
                                  << QList<int>{};
    // Cells holding single blanks ("USB-A RCPT TH R/A") and a distributor's column after the value.
    QTest::newRow("partlist-with-distributor-column")
        << "partlist_distributor_column.txt" << QStringList{"220 - x1 R3", "4700 - x1 R2", "10000 - x1 R1"} << 0
        << QList<int>{};
    QTest::newRow("semicolons-unquoted-commas")
        << "semicolons_unquoted_commas.csv" << QStringList{"4700 - x1 R3", "10000 - x2 R1,R2"} << 0 << QList<int>{};
    QTest::newRow("references-with-notes-and-a-quantity")
        << "references_with_notes.csv" << QStringList{"1000 - x1 R11", "10000 - x3 R1,R2,R3"} << 0 << QList<int>{};
    QTest::newRow("individual-and-collated")
        << "collated.csv" << QStringList{"1000 - x1 R3", "10000 - x2 R1,R2"} << 0 << QList<int>{};
}

// The fixture must be non-empty before parsing; every unreadable row must carry a reason, and
// their line numbers must match the expected list in both content and order.
void TestPartsListReader::readsEachKindOfList()
{
    QFETCH(QString, file);
    QFETCH(QStringList, groups);
    QFETCH(int, dnp);
    QFETCH(QList<int>, unreadableLines);

    const QByteArray bytes = fixture(file);
    QVERIFY(!bytes.isEmpty());
    const auto list = tq::bom::readPartsList(bytes);
    QVERIFY2(list, list.error.c_str());
    QCOMPARE(describe(tq::groupResistors(list.value->resistors)), groups);
    QCOMPARE(list.value->leftOutAsDnp, dnp);
    QList<int> lines;
    for (const tq::UnreadableRow& row : list.value->unreadable) {
        lines << row.line;
        QVERIFY(!row.reason.empty());
    }
    QCOMPARE(lines, unreadableLines);
}

// Checks the printed SMD code that groups on chip packages carry and that groups on through-hole
// packages lack.
void TestPartsListReader::marksSurfaceMountParts()
{
    const auto list = tq::bom::readPartsList(fixture(QStringLiteral("spreadsheet_de.csv")));
    QVERIFY(list);
    const auto groups = tq::groupResistors(list.value->resistors);
    QCOMPARE(groups.size(), std::size_t(3));
    // Groups come by rising value (220, 2200, 5000 Ω), so index 1 is the 2200 Ω part; its code 222
    // is the digits 22 followed by two zeros.
    QCOMPARE(groups[1].smdMarking.value_or("-"), std::string("222"));  // "SMD 0805"
    QVERIFY(!groups[0].smdMarking);                                    // 0207: through the hole

    // Every chip size the value reader knows as a package, the smallest too.
    const auto chips =
        tq::bom::readPartsList(QByteArray("Reference,Value,Footprint\nR1,10k,R_01005\nR2,4k7 1218,\nR3,1k,0207\n"));
    QVERIFY2(chips, chips.error.c_str());
    const auto chipGroups = tq::groupResistors(chips.value->resistors);
    // By rising value: R3 1k on 0207 (through-hole, no code), R2 4k7 whose package 1218 stands
    // only in the value cell, and R1 10k on the smallest package, R_01005.
    QCOMPARE(chipGroups.size(), std::size_t(3));
    QVERIFY(!chipGroups[0].smdMarking);
    // 472 is 47 followed by two zeros, 4700 Ω; 103 is 10 followed by three zeros, 10000 Ω.
    QCOMPARE(chipGroups[1].smdMarking.value_or("-"), std::string("472"));
    QCOMPARE(chipGroups[2].smdMarking.value_or("-"), std::string("103"));
}

// Each row's bytes must be refused, with an error that contains the row's reason fragment.
void TestPartsListReader::refusesWhatIsNoPartsList_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("reason");

    QByteArray binary;
    // 7919 is odd and so coprime with 256, which makes (i * 7919 + 13) % 256 pass through all 256
    // byte values every 256 steps: each value appears 16 times in the 4096 bytes.
    for (int i = 0; i < 4096; ++i)
        binary += char((i * 7919 + 13) % 256);
    QTest::newRow("binary") << binary << "ist keine Textdatei";
    QTest::newRow("no-header") << QByteArray("just,some\nwords,here\n") << "ist keine Stückliste";
    QTest::newRow("one-megabyte-line") << QByteArray(1024 * 1024, 'x') << "ist keine Stückliste";
    QTest::newRow("quote-never-closed") << QByteArray("Reference,Value\nR1,10k\n\"R2,4k7\nR3,1k\n")
                                        << "Anführungszeichen in Zeile 3 wird nie geschlossen";
    QTest::newRow("empty") << QByteArray() << "ist keine Stückliste";
    // "R1-R9999" stands for 9,999 references, and eleven such rows make 109,989, over the 100,000
    // parts the message names.
    QByteArray ranges("Reference,Value\n");
    for (int row = 0; row < 11; ++row)
        ranges += "\"R1-R9999\",1k\n";
    QTest::newRow("more-parts-than-a-board") << ranges << "mehr als 100.000 Bauteile";
    // 2147483647 is the largest 32-bit int; two of them add up past it, and the expected refusal
    // is the parts limit.
    QTest::newRow("absurd-quantities") << QByteArray(
                                              "Value,Qty,Footprint\n10k,2147483647,R_0805\n10k,2147483647,R_0805\n")
                                       << "mehr als 100.000 Bauteile";
    // The header plus 200,001 rows make 200,002 lines, over the 200,000 the message names.
    QTest::newRow("more-lines-than-a-board")
        << "Reference,Value\n" + QByteArray("R1,1\n").repeated(200001) << "mehr als 200.000 Zeilen";
    // The length 15 is given because the literal holds NUL bytes; after the two-byte FF FE mark,
    // 13 bytes remain, an odd count that cannot form whole 16-bit units.
    QTest::newRow("utf16-odd-length") << QByteArray(
                                             "\xFF\xFER\x00"
                                             "1\x00,\x00"
                                             "1\x00k\x00\n\x00R",
                                             15)
                                      << "kein gültiges UTF-16";
    QTest::newRow("broken-xml") << QByteArray(
                                       "<?xml version=\"1.0\"?>\n<export version=\"E\">\n<components><comp ref=\"R1\">")
                                << "XML-Fehler in Zeile 3: die Datei endet mitten im XML";
    // 100,000 comp elements opened inside one another must be refused as too deeply nested.
    QTest::newRow("xml-nested-deeper-than-a-netlist")
        << "<?xml version=\"1.0\"?>\n<export version=\"E\"><components>" + QByteArray("<comp>").repeated(100000)
        << "tiefer verschachtelt";
    // Same count as the row of 200,001 lines, but every line ends in a lone CR, so a CR alone must
    // also count as a line end.
    QTest::newRow("more-lines-than-a-board-cr-only")
        << "Reference,Value\r" + QByteArray("R1,1\r").repeated(200001) << "mehr als 200.000 Zeilen";
}

// Apart from the fragment, the error must not contain a newline.
void TestPartsListReader::refusesWhatIsNoPartsList()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, reason);

    const auto list = tq::bom::readPartsList(bytes);
    QVERIFY(!list);
    QVERIFY2(QString::fromStdString(list.error).contains(reason), list.error.c_str());
    QVERIFY(!QString::fromStdString(list.error).contains(QLatin1Char('\n')));
}

// Layouts made huge or odd in one way that must still be read in full, with the groups given.
void TestPartsListReader::readsHostileLayouts_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("groups");

    QByteArray wide("Reference,Value");
    QByteArray wideRow1("R1,10k");
    QByteArray wideRow2("R2,4k7");
    // Reference and Value stay columns 1 and 2; the header gets columns c3 to c10000 and each row
    // an x in each of them, so every line has 10,000 cells.
    for (int column = 3; column <= 10000; ++column) {
        wide += ",c" + QByteArray::number(column);
        wideRow1 += ",x";
        wideRow2 += ",x";
    }
    QTest::newRow("ten-thousand-columns") << wide + '\n' + wideRow1 + '\n' + wideRow2 + '\n'
                                          << QStringList{"4700 - x1 R2", "10000 - x1 R1"};
    // The third cell of the only data row is just under a mebibyte (1024 * 1024 - 100 bytes), yet
    // R1 10k must still be read from the aligned columns.
    QTest::newRow("aligned-text-megabyte-line")
        << "Part     Value   Package\nR1       10k     " + QByteArray(1024 * 1024 - 100, 'x') + "\n"
        << QStringList{"10000 - x1 R1"};
    // A line of nearly a mebibyte of R's between two free-form lines yields no group; the lines
    // before and after it are still read.
    QTest::newRow("free-form-megabyte-line") << "R1 10k\n" + QByteArray(1024 * 1024 - 100, 'R') + "\nR2 1k\n"
                                             << QStringList{"1000 - x1 R2", "10000 - x1 R1"};
    // A column named beyond the columns whose cells are sampled (it read past them).
    QByteArray farQuantity("Reference,Value");
    // Value is column 2 and the filler columns x1 to x600 follow, so Qty lands in column 603.
    for (int column = 1; column <= 600; ++column)
        farQuantity += ",x" + QByteArray::number(column);
    QTest::newRow("quantity-named-beyond-the-sampled-columns") << farQuantity + ",Qty\nR1,10k\n"
                                                               << QStringList{"10000 - x1 R1"};
    // Lines ended by a lone CR are read as three lines, header and two rows.
    QTest::newRow("cr-only-line-ends") << QByteArray("Reference,Value\rR1,10k\rR2,4k7\r")
                                       << QStringList{"4700 - x1 R2", "10000 - x1 R1"};
    // Runs of blanks, as a pattern engine that backtracks takes minutes over.
    const QByteArray blanks(200000, ' ');
    // The cell "R1<200,000 blanks>R3" splits into R1 and R3, both 10k, so that group counts 2.
    QTest::newRow("blanks-in-a-reference-cell") << "Reference,Value\nR1" + blanks + "R3,10k\nR2,1k\n"
                                                << QStringList{"1000 - x1 R2", "10000 - x2 R1,R3"};
    // Besides the run of blanks, "R2 = 4k7" and "R3,  1k" give a value after an equals sign and
    // after a comma.
    QTest::newRow("free-form-blanks-before-the-value") << "R1" + blanks + "10k\nR2 = 4k7\nR3,  1k\n"
                                                       << QStringList{"1000 - x1 R3", "4700 - x1 R2", "10000 - x1 R1"};
    // Fifty lines of R1 and 800 blanks name no value and give no group; only R2 1k is read.
    QTest::newRow("free-form-blanks-and-no-value") << ("R1" + QByteArray(800, ' ') + "\n").repeated(50) + "R2 1k\n"
                                                   << QStringList{"1000 - x1 R2"};
}

// Every row must be read without error and give exactly the groups listed.
void TestPartsListReader::readsHostileLayouts()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, groups);

    const auto list = tq::bom::readPartsList(bytes);
    QVERIFY2(list, list.error.c_str());
    QCOMPARE(describe(tq::groupResistors(list.value->resistors)), groups);
}

// The third column lists what the list says it left out, in the order neverGivesAWrongPart builds
// it: the not-fitted count, the other-parts count, then each unreadable row.
void TestPartsListReader::neverGivesAWrongPart_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("groups");
    // "DNP 1", "andere 2", "Zeile 3: <a piece of the reason>", as many as the list has.
    QTest::addColumn<QStringList>("leftOut");

    // References written small, unquoted, fill the cells after their own: "r51" is no 0.51 Ω.
    QTest::newRow("spilled-references") << QByteArray("Reference,Value,Qty\nr50,r51,r53,10k,3\nr20,r21,1k,2\n")
                                        << QStringList{"1000 - x2 r20,r21", "10000 - x3 r50,r51,r53"} << QStringList{};
    QTest::newRow("reference-as-value") << QByteArray("Designator,Comment\nr50,r51\nR1,10k\n")
                                        << QStringList{"10000 - x1 R1"}
                                        << QStringList{"Zeile 2: ist eine Referenz wie"};
    // Here "R47" in the value column is read as 0.47 Ω for R12, the R standing where the point
    // goes, and nothing is reported.
    QTest::newRow("letter-code-value-stays") << QByteArray("Reference,Value\nR12,R47\nR1,10k\n")
                                             << QStringList{"0.47 - x1 R12", "10000 - x1 R1"} << QStringList{};
    // Columns that say a part is fitted mean "no" the other way round from a DNP column.
    QTest::newRow("fitted-yes-no") << QByteArray("Reference,Value,Fitted\nR1,10k,Yes\nR2,4k7,No\n")
                                   << QStringList{"10000 - x1 R1"} << QStringList{"DNP 1"};
    // An empty Populate cell counts as fitted; only "No" leaves R2 out.
    QTest::newRow("populate-empty-no") << QByteArray("Reference,Value,Populate\nR1,10k,\nR2,4k7,No\n")
                                       << QStringList{"10000 - x1 R1"} << QStringList{"DNP 1"};
    QTest::newRow("bestuecken-ja-nein") << QByteArray("Bauteil;Wert;Bestücken\nR1;10k;ja\nR2;4k7;nein\n")
                                        << QStringList{"10000 - x1 R1"} << QStringList{"DNP 1"};
    // In a DNP column it is the other way round: empty is fitted, and "x" leaves R2 out.
    QTest::newRow("dnp-x") << QByteArray("Reference,Value,DNP\nR1,10k,\nR2,4k7,x\n") << QStringList{"10000 - x1 R1"}
                           << QStringList{"DNP 1"};
    // The Populate field is read from each component's fields in the netlist: R1 with No is left
    // out, R2 with Yes is kept.
    QTest::newRow("kicad-field-populate")
        << QByteArray(
               "<?xml version=\"1.0\"?>\n<export version=\"E\"><components>"
               "<comp ref=\"R1\"><value>10k</value><fields><field name=\"Populate\">No</field></fields></comp>"
               "<comp ref=\"R2\"><value>4k7</value><fields><field name=\"Populate\">Yes</field></fields></comp>"
               "</components></export>\n")
        << QStringList{"4700 - x1 R2"} << QStringList{"DNP 1"};
    // A trimmer known by its series only, and a package no resistor has.
    QTest::newRow("trimmer-by-package")
        << QByteArray(
               "Part,Value,Device,Package\nR1,10k,R-EU_R1206,R1206\nR2,4k7,R-EU_R1206,R1206\n"
               "R3,10K,PVZ3A,PVZ3A\n")
        << QStringList{"4700 - x1 R2", "10000 - x1 R1"} << QStringList{"andere 1"};
    // TH is taken as a way of mounting, not as an unknown package, so R3 stays a resistor and
    // nothing is reported.
    QTest::newRow("mounting-word-is-no-odd-package")
        << QByteArray("Part,Value,Package\nR1,10k,0805\nR2,4k7,0805\nR3,1k,TH\n")
        << QStringList{"1000 - x1 R3", "4700 - x1 R2", "10000 - x1 R1"} << QStringList{};
    QTest::newRow("odd-package-to-check")
        << QByteArray("Part,Value,Package\nR1,10k,R1206\nR2,4k7,R1206\nR3,1k,0805\nR4,22k,XQ-77\n")
        << QStringList{"1000 - x1 R3", "4700 - x1 R2", "10000 - x1 R1"}
        << QStringList{"Zeile 5: zu prüfen: die Bauform „XQ-77“"};
    // Packages that differ only in their number after one shared name all pass: four resistors
    // read and nothing reported.
    QTest::newRow("package-of-the-lists-family")
        << QByteArray("Part,Value,Package\nR1,10k,SB_Gen_1\nR2,4k7,SB_Gen_2\nR3,1k,SB_Gen_1\nR4,22k,SB_Gen_4\n")
        << QStringList{"1000 - x1 R3", "4700 - x1 R2", "10000 - x1 R1", "22000 - x1 R4"} << QStringList{};
    // The count of a row whose references say less than its quantity.
    QTest::newRow("quantity-with-a-unit")
        << QByteArray("Value,Qty,Description\n10k,7 Stk.,Widerstand\n1k,2,Widerstand\n")
        << QStringList{"1000 - x2", "10000 - x7"} << QStringList{};
    // "?" names no part, so the row counts by its quantity of 7 and lists no reference.
    QTest::newRow("unknown-references-and-a-quantity")
        << QByteArray("Reference,Value,Qty,Description\n?,10k,7,Resistor\nR1,1k,1,Resistor\n")
        << QStringList{"1000 - x1 R1", "10000 - x7"} << QStringList{};
    QTest::newRow("unknown-references-no-quantity")
        << QByteArray("Reference,Value,Description\nsiehe Plan,10k,Resistor\nR1,1k,Resistor\n")
        << QStringList{"1000 - x1 R1"} << QStringList{"Zeile 2: nennen kein Bauteil"};
    // "R1-R7 Pullups" expands to seven references, and "(siehe Plan)" is dropped from R8, R9.
    QTest::newRow("notes-after-the-designators")
        << QByteArray("Reference,Value,Qty\nR1-R7 Pullups,10k,7\n\"R8, R9 (siehe Plan)\",1k,2\n")
        << QStringList{"1000 - x2 R8,R9", "10000 - x7 R1,R2,R3,R4,R5,R6,R7"} << QStringList{};
    // "R1,10,13" gives R1, R10 and R13, each bare number taking the letter before it; three named
    // references outweigh the quantity of 2 (x3), and RG stays one reference.
    QTest::newRow("abbreviated-references") << QByteArray("Reference,Value,Qty\n\"R1,10,13\",10k,2\nRG,1k,1\n")
                                            << QStringList{"1000 - x1 RG", "10000 - x3 R1,R10,R13"} << QStringList{};
    // A small "m" without a unit: milli by the letter, mega as many lists mean it.
    QTest::newRow("small-m-two-ways") << QByteArray("Reference,Value\nR1,1m5\nR2,1k\nR3,10m\n")
                                      << QStringList{"1000 - x1 R2"}
                                      << QStringList{"Zeile 2: 1,5 mΩ", "Zeile 4: 10 mΩ"};
    // 680m is read as 0.68 Ω; neverGivesAWrongPart also checks that a note says so.
    QTest::newRow("small-m-where-mega-is-no-board-value")
        << QByteArray("Reference,Value\nR1,680m\nR2,1k\n") << QStringList{"0.68 - x1 R1", "1000 - x1 R2"}
        << QStringList{};
    // With Ω written after it, 10m is taken as 0.01 Ω.
    QTest::newRow("milliohm-with-unit") << QByteArray("Reference,Value\nR1,10mΩ\nR2,1k\n")
                                        << QStringList{"0.01 - x1 R1", "1000 - x1 R2"} << QStringList{};
    // Two value columns: the one the names say the list builds, else only where they agree.
    QTest::newRow("value-columns-modified") << QByteArray("Reference,Value,Value (modified)\nR1,10k,22k\nR2,4k7,4k7\n")
                                            << QStringList{"4700 - x1 R2", "22000 - x1 R1"} << QStringList{};
    // "Wert (neu)" wins over "Wert (alt)", so R1 is read as 22k.
    QTest::newRow("value-columns-old-and-new") << QByteArray("Bauteil;Wert (alt);Wert (neu)\nR1;10k;22k\nR2;4k7;4k7\n")
                                               << QStringList{"4700 - x1 R2", "22000 - x1 R1"} << QStringList{};
    QTest::newRow("value-columns-per-variant")
        << QByteArray("Reference,Value_A,Value_B\nR1,10k,22k\nR2,4k7,4k7\nR3,1k,Resistor\n")
        << QStringList{"1000 - x1 R3", "4700 - x1 R2"} << QStringList{"Zeile 2: „10k“ und „22k“"};
    // A resistor named as free text beside the table is said, not dropped.
    QTest::newRow("resistor-line-beside-the-table")
        << QByteArray("Reference,Value\nR1,10k\nR2,4k7\n\nR5 22k\nR6: see R2\n")
        << QStringList{"4700 - x1 R2", "10000 - x1 R1"}
        << QStringList{"Zeile 5: steht außerhalb der Tabelle und wurde nicht gelesen: „R5 22k“"};
    // More designators in a cell than a board has parts are refused, not split out one by one.
    QTest::newRow("cell-of-more-designators-than-a-board")
        << "Reference,Value\n\"" + QByteArray("R1,").repeated(100001) + "\",1k\nR2,4k7\n"
        << QStringList{"4700 - x1 R2"} << QStringList{"Zeile 2: mehr als 100.000 Referenzen"};
    // A column's name in a message never reaches the terminal as a control sequence.
    QTest::newRow("value-columns-named-with-an-escape")
        << QByteArray("Reference,Value_A,Value\x1b[2J_B\nR1,10k,22k\nR2,1k,1k\n") << QStringList{"1000 - x1 R2"}
        << QStringList{"Zeile 2: Spalte 3 „ValueU+001B[2J_B“"};
    // However short the list, a range is references.
    QTest::newRow("one-row-range") << QByteArray("Reference,Value,Qty\n\"R21 to R23\",10k,3\n")
                                   << QStringList{"10000 - x3 R21,R22,R23"} << QStringList{};
}

// Builds the said messages from the counts and unreadable rows in the same order as the table,
// compares their number, then matches them one by one.
void TestPartsListReader::neverGivesAWrongPart()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, groups);
    QFETCH(QStringList, leftOut);

    const auto list = tq::bom::readPartsList(bytes);
    QVERIFY2(list, list.error.c_str());
    QCOMPARE(describe(tq::groupResistors(list.value->resistors)), groups);
    QStringList said;
    if (list.value->leftOutAsDnp > 0)
        said << QStringLiteral("DNP %1").arg(list.value->leftOutAsDnp);
    if (list.value->leftOutAsOther > 0)
        said << QStringLiteral("andere %1").arg(list.value->leftOutAsOther);
    for (const tq::UnreadableRow& row : list.value->unreadable)
        said << QStringLiteral("Zeile %1: %2").arg(row.line).arg(QString::fromStdString(row.reason));
    QCOMPARE(said.size(), leftOut.size());
    // A value read one of two ways is never read silently.
    if (QByteArray(QTest::currentDataTag()) == "small-m-where-mega-is-no-board-value") {
        QCOMPARE(list.value->notes.size(), std::size_t(1));
        QVERIFY2(QString::fromStdString(list.value->notes[0]).contains(QStringLiteral("„680m“ als 0.68 Ω gelesen")),
                 list.value->notes[0].c_str());
    }
    // Each expected entry is split at its first ": ": the part before must begin the message and
    // the rest must appear in it. "Zeile 5: zu prüfen: die Bauform „XQ-77“" gives "Zeile 5" and
    // "zu prüfen: die Bauform „XQ-77“"; "DNP 1" leaves an empty piece, which every message
    // contains.
    for (qsizetype i = 0; i < said.size(); ++i) {
        const QString expected = leftOut[i];
        const QString prefix = expected.section(QLatin1String(": "), 0, 0);
        const QString piece = expected.section(QLatin1String(": "), 1);
        QVERIFY2(said[i].startsWith(prefix) && said[i].contains(piece), qPrintable(said[i] + " / " + expected));
    }
}

// Columns: the root file under fixtures/bom, the groups, the not-fitted and other-parts counts,
// and one fragment for each expected note, in order.
void TestPartsListReader::readsKicadSchematics_data()
{
    QTest::addColumn<QString>("root");
    QTest::addColumn<QStringList>("groups");
    QTest::addColumn<int>("dnp");
    QTest::addColumn<int>("others");
    QTest::addColumn<QStringList>("notes");

    // KiCad 8: a sheet used twice, its references only in each symbol's instances; a power
    // symbol, a symbol left out of the BOM, a not-fitted mark and a Populate field.
    QTest::newRow("kicad8-sheet-used-twice")
        << QStringLiteral("kicad8/board.kicad_sch") << QStringList{"10000 - x1 R1", "100000 1% x2 R101,R201"} << 2 << 2
        << QStringList{};
    // KiCad 6: the references and values of every use in the root's symbol_instances.
    QTest::newRow("kicad6-symbol-instances")
        << QStringLiteral("kicad6/board.kicad_sch") << QStringList{"0.5 - x2 R5,R6", "1000 - x1 R1"} << 0 << 0
        << QStringList{};
    // KiCad 5: the references of each use in the AR lines; a Fitted field.
    QTest::newRow("kicad5-sheet-used-twice")
        << QStringLiteral("kicad5/board.sch") << QStringList{"4700 1% x1 R1", "47000 - x2 R101,R201"} << 1 << 2
        << QStringList{};
    // EAGLE: packages from the libraries, the current assembly variant, supply symbols no parts.
    QTest::newRow("eagle-schematic") << QStringLiteral("eagle/board.sch")
                                     << QStringList{"2200 - x1 R3", "10000 1% x1 R1"} << 1 << 1 << QStringList{};
    // Spreadsheets: shared, rich and inline strings, numbers, cached formula results; the sheet
    // that lists parts among others, and of two sheets naming the same resistors the fuller one;
    // repeated rows and cells; Excel's old format.
    QTest::newRow("xlsx-two-sheets") << QStringLiteral("spreadsheets/two_sheets.xlsx")
                                     << QStringList{"0.1 - x1 R5", "1000 - x1 R4", "4700 - x3 R1,R2,R3"} << 0 << 0
                                     << QStringList{"„Bestellung“ nennt dieselben Widerstände wie „Widerstände“"};
    QTest::newRow("ods-repeated") << QStringLiteral("spreadsheets/repeated.ods")
                                  << QStringList{"4700 - x1 R1", "10000 - x3 R2,R3,R4"} << 0 << 0 << QStringList{};
    QTest::newRow("xls-french") << QStringLiteral("spreadsheets/french.xls")
                                << QStringList{"0.01 - x2 R1,R2", "470 - x1 R3"} << 0 << 1 << QStringList{};
    // Web pages: the table that lists parts among others; an interactive HTML parts list, packed
    // and in the older plain form, its skipped parts not fitted.
    QTest::newRow("html-table") << QStringLiteral("html/cart.html") << QStringList{"4700 - x1 R3", "10000 - x2 R1,R2"}
                                << 0 << 1 << QStringList{};
    // The older plain form of the same list, in the next row, skips no parts: zero not fitted.
    QTest::newRow("interactive-bom") << QStringLiteral("html/ibom.html") << QStringList{"10000 - x2 R1,R2"} << 1 << 1
                                     << QStringList{};
    QTest::newRow("interactive-bom-old") << QStringLiteral("html/ibom_old.html") << QStringList{"1000 - x2 R1,R2"} << 0
                                         << 1 << QStringList{};
    // A sheet inside itself, one outside the folder, one missing: each said, the rest read.
    QTest::newRow("sheets-that-cannot-be-read")
        << QStringLiteral("kicad_hostile/loop.kicad_sch") << QStringList{"2200 - x1 R1"} << 0 << 0
        << QStringList{"„loop.kicad_sch“ enthält sich selbst", "fehlt: es liegt nicht im Ordner",
                       "„missing.kicad_sch“ fehlt"};
}

// Reads from a path rather than bytes, so the sheets a root names can be looked for in its folder.
void TestPartsListReader::readsKicadSchematics()
{
    QFETCH(QString, root);
    QFETCH(QStringList, groups);
    QFETCH(int, dnp);
    QFETCH(int, others);
    QFETCH(QStringList, notes);

    const QString path = QFINDTESTDATA(QStringLiteral("fixtures/bom/") + root);
    QVERIFY(!path.isEmpty());
    const auto list = tq::bom::readPartsListFile(path);
    QVERIFY2(list, list.error.c_str());
    QCOMPARE(describe(tq::groupResistors(list.value->resistors)), groups);
    QCOMPARE(list.value->leftOutAsDnp, dnp);
    QCOMPARE(list.value->leftOutAsOther, others);
    // The number of notes must match exactly, and each note must contain the fragment at its own
    // index.
    QCOMPARE(list.value->notes.size(), std::size_t(notes.size()));
    for (std::size_t i = 0; i < list.value->notes.size(); ++i)
        QVERIFY2(QString::fromStdString(list.value->notes[i]).contains(notes[qsizetype(i)]),
                 list.value->notes[i].c_str());
}

// Schematic text cut or broken in four ways; each must be refused with its fragment and a one-line
// error.
void TestPartsListReader::refusesBrokenSchematics_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("reason");

    QTest::newRow("never-closes") << QByteArray("(kicad_sch (version 20231120)\n(symbol (lib_id \"Device:R\")\n")
                                  << QStringLiteral("schließt nie");
    // The quote before R1 is never closed, so it swallows the closing brackets as well.
    QTest::newRow("string-never-ends") << QByteArray("(kicad_sch (symbol (property \"Reference\" \"R1))")
                                       << QStringLiteral("endet nie");
    // A million opening and a million closing brackets are balanced but must be refused for their
    // depth.
    QTest::newRow("nested-a-million-deep") << "(kicad_sch " + QByteArray(1000000, '(') + QByteArray(1000000, ')') + ")"
                                           << QStringLiteral("tiefer verschachtelt");
    // The extra ")" comes after the bracket that closes kicad_sch.
    QTest::newRow("closes-too-often") << QByteArray("(kicad_sch (uuid x)))\n")
                                      << QStringLiteral("nach der letzten Klammer");
}

// The second argument is the most characters the unpacked text may have; over it, the call fails.
void TestPartsListReader::unpacksLzStringWithinItsLimit()
{
    // Made by LZ-String's compressToBase64; the second is 100,000 times "a" in 596 characters.
    const auto text = tq::bom::decompressLzStringBase64("OoSwJgpgTgzgLgQwHZgAQBYDWB2VBGgRlQFJVBkAlUErgKqoA===", 1000);
    QVERIFY2(text, text.error.c_str());
    QCOMPARE(*text.value, QStringLiteral("Widerstand 4k7 ±1 % – Ω Ω Ω"));
    const QByteArray bomb(
        "IY18ZXTt/DFOS1b0c17Pd/wYUcSaWeRZVdTbXfQ408y62+x519z73/"
        "wMFDhI0WPETJU6TNlz5CxUuUrVa9Rs1btO3Xv0HDR4ydNnzFy1es3bd+w8dPnL12/cfPX7z99//"
        "AYFBwSGhYeERkVHRMbFx8QmJSckpqWnpGZlZ2Tm5efkFhUXFJaVl5RWVVdU1tXX1DY1NzS2tbe0dnV3dPb19/QODQ8Mjo2PjE5NT0zOzc/"
        "MLi0vLK6tr6xubW9s7u3v7B4dHxyenZ+cXl1fXN7d39w+PT88vr2/vH59f3z+/f/"
        "8AwFA4Eg0Fg8EQyFQ6Ew2Fw+EIxFI5Eo1Fo9EYzFY7E43F4/EEwlE4kk0lk8kUylU6k02l0+kMxlM5ks1ls9kczlc7k83l8/"
        "kCwVC4Ui0Vi8USyVS6Uy2Vy+UKxVK5Uq1Vq9UazVa7U63V6/UGw1G40m01m80Wy1W602212+0Ox1O50u11u90ez1e70+31+/"
        "0BwNB4Mh0Nh8MRyNR6Mx2Nx+MJxNJ5Mp1Np9MZzNZ7M53N5/MFwtF4sl0tl8sVytV6s12t1+sNxtN5st1tt9sdztd7s93t9/sDwVAA===");
    // A limit of 200,000 lets the 100,000 characters through; 99,999, one short of the output, is
    // refused with "mehr".
    const auto unpacked = tq::bom::decompressLzStringBase64(bomb, 200000);
    QVERIFY2(unpacked, unpacked.error.c_str());
    QCOMPARE(*unpacked.value, QString(100000, QLatin1Char('a')));
    const auto refused = tq::bom::decompressLzStringBase64(bomb, 99999);
    QVERIFY(!refused);
    QVERIFY2(QString::fromStdString(refused.error).contains(QStringLiteral("mehr")), refused.error.c_str());
    // '!' is not in the Base64 alphabet, so the text cannot be unpacked at all.
    QVERIFY(!tq::bom::decompressLzStringBase64("OoSwJgpg!!!", 1000));
}

void TestPartsListReader::refusesBrokenSpreadsheets()
{
    // A shared-strings entry of 20 MB of zeros packed into 20 KB.
    QFile bomb(QFINDTESTDATA("fixtures/bom/spreadsheets/bomb.xlsx"));
    QVERIFY(bomb.open(QIODevice::ReadOnly));
    const auto packed = tq::bom::readPartsList(bomb.readAll());
    QVERIFY(!packed);
    // The refusal names the packing ratio ("enger gepackt") rather than the size of the unpacked
    // entry.
    QVERIFY2(QString::fromStdString(packed.error).contains(QStringLiteral("enger gepackt")), packed.error.c_str());

    QFile xlsx(QFINDTESTDATA("fixtures/bom/spreadsheets/two_sheets.xlsx"));
    QVERIFY(xlsx.open(QIODevice::ReadOnly));
    // chopped(100) cuts the last 100 bytes off a good workbook; only a refusal in one line is
    // required.
    const auto cut = tq::bom::readPartsList(xlsx.readAll().chopped(100));
    QVERIFY(!cut);
    QVERIFY(cut.error.find('\n') == std::string::npos);

    // The same eight leading bytes that survivesTheXlsHelper hands to readXlsWorkbook, followed by
    // 600 filler bytes, must be refused as damaged.
    const auto damagedXls =
        tq::bom::readPartsList(QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + QByteArray(600, 'x'));
    QVERIFY(!damagedXls);
    QVERIFY2(QString::fromStdString(damagedXls.error).contains(QStringLiteral("beschädigt")), damagedXls.error.c_str());
}

// The .xls helper's process is not trusted: a crash, output cut off or not as written, or no
// helper at all is one line with a way out, never the program's fault.
void TestPartsListReader::survivesTheXlsHelper_data()
{
    QTest::addColumn<QByteArray>("script");  // empty: no helper
    QTest::addColumn<QString>("reason");

    // Each script becomes the body of a /bin/sh helper; this one sends SIGSEGV to its own process.
    QTest::newRow("crashes") << QByteArray("kill -SEGV $$") << "ihr Leser brach ab";
    // These printf rows write short, malformed byte runs as the helper's output, which must be
    // refused as unreadable rather than followed.
    QTest::newRow("cut-off") << QByteArray("printf 'S\\005\\000\\000\\000Sheet'") << "ließ sich nicht lesen";
    QTest::newRow("length-beyond-the-output")
        << QByteArray("printf 'S\\377\\377\\377\\177xE'") << "ließ sich nicht lesen";
    QTest::newRow("cell-before-a-row") << QByteArray("printf 'S\\000\\000\\000\\000C\\000\\000t\\001\\000\\000\\000xE'")
                                       << "ließ sich nicht lesen";
    QTest::newRow("fails") << QByteArray("exit 1") << "ließ sich nicht lesen";
    // An empty script writes no file, so the helper path points at nothing.
    QTest::newRow("missing") << QByteArray() << "Hilfsprogramm, das hier fehlt";
}

void TestPartsListReader::survivesTheXlsHelper()
{
    QFETCH(QByteArray, script);
    QFETCH(QString, reason);

    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString helper = folder.filePath(QStringLiteral("helper"));
    // The helper is written only when there is a script, and it is made executable for its owner
    // so that it can be started.
    if (!script.isEmpty()) {
        QFile file(helper);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("#!/bin/sh\n" + script + "\n");
        file.close();
        QVERIFY(file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    }
    const auto read = tq::bom::readXlsWorkbook(QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8), helper);
    QVERIFY(!read);
    const QString error = QString::fromStdString(read.error);
    // Each failure must also point the user to saving the workbook as .xlsx, .ods or CSV, and stay
    // on one line.
    QVERIFY2(error.contains(reason) && error.contains(QStringLiteral("als .xlsx, .ods oder CSV")), qPrintable(error));
    QVERIFY(!error.contains(QLatin1Char('\n')));
}

// The bytes alone must be recognised as a schematic; no path is given.
void TestPartsListReader::refusesBrokenSchematics()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, reason);

    const auto list = tq::bom::readPartsList(bytes);
    QVERIFY(!list);
    QVERIFY2(QString::fromStdString(list.error).contains(reason), list.error.c_str());
    QVERIFY(list.error.find('\n') == std::string::npos);
}

// The MIME types of all list formats, in their order, must equal the desktop file's MimeType=
// entry, with none missing or added.
void TestPartsListReader::offersEveryFormatItReads()
{
    QStringList mimeTypes;
    QStringList patterns;
    for (const tq::bom::ListFormat& format : tq::bom::listFormats()) {
        mimeTypes << format.mimeTypes;
        patterns << format.patterns;
    }
    QFile desktop(QFINDTESTDATA("../resources/org.example.TarvoQuarnel.desktop"));
    QVERIFY(desktop.open(QIODevice::ReadOnly));
    QString offered;
    for (const QString& line : QString::fromUtf8(desktop.readAll()).split(QLatin1Char('\n'))) {
        // mid(9) drops the nine characters of "MimeType="; if the line appears more than once, the
        // last one wins.
        if (line.startsWith(QLatin1String("MimeType=")))
            offered = line.mid(9);
    }
    QCOMPARE(offered.split(QLatin1Char(';'), Qt::SkipEmptyParts), mimeTypes);
    // The dialog offers every pattern; the README and the manual page name every one.
    const QString filter = tq::bom::openDialogFilter();
    for (const char* document : {"../README.md", "../docs/tarvo-quarnel.1"}) {
        QFile file(QFINDTESTDATA(document));
        QVERIFY2(file.open(QIODevice::ReadOnly), document);
        // Backslashes are removed first, so a character escaped in the Markdown or manual-page
        // text still matches.
        const QString text = QString::fromUtf8(file.readAll()).replace(QLatin1String("\\"), QString());
        for (const QString& pattern : patterns) {
            QVERIFY2(filter.contains(pattern), qPrintable(pattern));
            // Drops each pattern's first character before searching the document, so a pattern
            // such as *.csv is found as .csv.
            QVERIFY2(text.contains(pattern.mid(1)), qPrintable(QString::fromLatin1(document) + ": " + pattern));
        }
    }
}

void TestPartsListReader::boundsTheCellsAFileCanMake()
{
    // A row of commas keeps the cells a list can have, not one per comma.
    const auto rows = tq::bom::splitCsv("Reference,Value\nR1,10k" + QByteArray(100000, ',') + "\n", ',');
    QVERIFY(rows);
    QCOMPARE(rows.value->at(1).cells.size(), qsizetype(1000));
    QCOMPARE(rows.value->at(1).cells.first(), QStringLiteral("R1"));

    // A line repeating column names more often than a list has columns is no header, and the rows
    // of aligned text are as wide as their words, not as the header.
    QCOMPARE(tq::bom::alignedRows("Reference  Value  " + QByteArray("Reference  Value  ").repeated(60) + "\nR1  10k\n")
                 .size(),
             std::size_t(0));
    // A five-name header above a row of two words gives that row two cells, not five with three
    // empty.
    const auto aligned = tq::bom::alignedRows("Reference  Value  Package  Description  Qty\nR1         10k");
    QCOMPARE(aligned.size(), std::size_t(2));
    QCOMPARE(aligned[1].cells, (QStringList{"R1", "10k"}));
}

// A file of a few kilobytes may describe millions of rows, cells or sheets: what it describes is
// counted as it is made, and such a file is refused in one line, soon and without running out of
// memory.
void TestPartsListReader::boundsWhatAFileDescribes_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("reason");

    const QByteArray cell = "<table:table-cell office:value-type=\"string\"><text:p>R1</text:p></table:table-cell>";
    // 100 cells in a row repeated 200,000 times describe 20 million cells in a file of a few
    // kilobytes.
    const QByteArray wideRow =
        "<table:table-row table:number-rows-repeated=\"200000\">" + cell.repeated(100) + "</table:table-row>";
    QTest::newRow("ods-row-of-100-cells-repeated-200000-times")
        << odsOf("<table:table table:name=\"A\">" + wideRow + "</table:table>") << "Tabellenzellen";
    // A thousand tables, each a one-cell row repeated 200,000 times, describe 200 million rows,
    // which the row limit refuses.
    QTest::newRow("ods-1000-tables-of-repeated-rows")
        << odsOf(("<table:table table:name=\"A\"><table:table-row table:number-rows-repeated=\"200000\">" + cell +
                  "</table:table-row></table:table>")
                     .repeated(1000))
        << "200.000 Zeilen";
    // One sheet of a million bytes, named a hundred times.
    const QByteArray bigSheet = "<row r=\"1\"><c r=\"A1\"><v>1</v></c></row><!--" + QByteArray(1000000, 'x') + "-->";
    // The third argument names the sheet 100 times, so about a megabyte unpacks to some 100 MB;
    // the message speaks of unpacking.
    QTest::newRow("xlsx-one-sheet-named-100-times") << xlsxOf({}, bigSheet, 100) << "entpackt";
    // Every row reaching column CV.
    QByteArray wideRows;
    // CV is column 100 (C = 3, V = 22, 3 × 26 + 22); 30,000 rows each reaching it describe 3
    // million cells, though each row holds only one.
    for (int row = 1; row <= 30000; ++row)
        wideRows +=
            "<row r=\"" + QByteArray::number(row) + "\"><c r=\"CV" + QByteArray::number(row) + "\"><v>1</v></c></row>";
    QTest::newRow("xlsx-rows-reaching-column-cv") << xlsxOf({}, wideRows, 1) << "Tabellenzellen";
    // An interactive parts list naming more parts than a board holds.
    QByteArray members;
    // 250,000 members pass the 200,000 in the message; chop(1) removes the last comma so the array
    // stays well formed.
    for (int i = 0; i < 250000; ++i)
        members += "[\"R" + QByteArray::number(i) + "\",0],";
    members.chop(1);
    QTest::newRow("interactive-bom-250000-parts")
        << "<html><script>\nvar config = {\"fields\": [\"Value\", \"Footprint\"]}\nvar pcbdata = "
           "{\"bom\": {\"both\": [[" +
               members + "]], \"fields\": {\"0\": [\"10k\", \"R_0603\"]}}, \"footprints\": []}\n</script></html>"
        << "200.000";
}

// After the refusal, an independent check that a file merely pointing at a huge string many times
// is still read.
void TestPartsListReader::boundsWhatAFileDescribes()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, reason);

    QVERIFY(!bytes.isEmpty());
    const auto list = tq::bom::readPartsList(bytes);
    QVERIFY(!list);
    QVERIFY2(QString::fromStdString(list.error).contains(reason), list.error.c_str());
    QVERIFY(list.error.find('\n') == std::string::npos);

    // A string of a million characters shared by many rows is judged on its head, once per row;
    // the list beside it reads.
    QByteArray rows =
        "<row r=\"1\"><c r=\"A1\" t=\"s\"><v>1</v></c><c r=\"B1\" t=\"s\"><v>2</v></c></row>"
        "<row r=\"2\"><c r=\"A2\" t=\"s\"><v>3</v></c><c r=\"B2\" t=\"s\"><v>4</v></c></row>";
    for (int row = 3; row <= 3000; ++row)
        rows += "<row r=\"" + QByteArray::number(row) + "\"><c r=\"C" + QByteArray::number(row) +
                "\" t=\"s\"><v>0</v></c></row>";
    const QByteArray strings =
        "<si><t>" + QByteArray(1000000, 'x') +
        "</t></si><si><t>Reference</t></si><si><t>Value</t></si><si><t>R1</t></si><si><t>4k7</t></si>";
    const auto shared = tq::bom::readPartsList(xlsxOf(strings, rows, 1));
    QVERIFY2(shared, shared.error.c_str());
    QCOMPARE(describe(tq::groupResistors(shared.value->resistors)), QStringList{"4700 - x1 R1"});
}

// A sheet is known by its file, not by how its name is written: a schematic that uses itself as
// "./root.kicad_sch" is read once, and sheets that each use the next twice end long before their
// millions of paths.
void TestPartsListReader::readsASheetUnderAnyNameOnce()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    // True only when the file opens and every byte of the text is written.
    const auto write = [&folder](const QString& name, const QByteArray& text) {
        QFile file(folder.filePath(name));
        return file.open(QIODevice::WriteOnly) && file.write(text) == text.size();
    };
    // Builds one sheet entry with uuid s<id> and the given Sheetfile name.
    const auto sheet = [](int id, const QByteArray& file) {
        return "(sheet (uuid \"s" + QByteArray::number(id) + "\") (property \"Sheetfile\" \"" + file + "\"))\n";
    };
    QByteArray root =
        "(kicad_sch (version 20231120) (uuid \"root\")\n"
        "(symbol (lib_id \"Device:R\") (uuid \"r1\") (property \"Reference\" \"R1\") "
        "(property \"Value\" \"2k2\"))\n";
    QByteArray name = "root.kicad_sch";
    // Builds 200 sheet entries named "./root.kicad_sch", "././root.kicad_sch" and so on, all
    // naming the root file itself.
    for (int i = 0; i < 200; ++i) {
        name.prepend("./");
        root += sheet(i, name);
    }
    QVERIFY(write("root.kicad_sch", root + ")\n"));
    const auto aliased = tq::bom::readPartsListFile(folder.filePath("root.kicad_sch"));
    QVERIFY2(aliased, aliased.error.c_str());
    QCOMPARE(describe(tq::groupResistors(aliased.value->resistors)), QStringList{"2200 - x1 R1"});
    // The 200 aliases give one note, not one per spelling.
    QCOMPARE(aliased.value->notes.size(), std::size_t(1));

    // 25 sheets, each using the next twice: 2^24 uses.
    for (int level = 0; level < 25; ++level) {
        QByteArray text = "(kicad_sch (version 20231120) (uuid \"l" + QByteArray::number(level) +
                          "\")\n"
                          "(symbol (lib_id \"Device:R\") (uuid \"r\") (property \"Reference\" \"R?\") "
                          "(property \"Value\" \"1k\"))\n";
        // Level 24 names no further sheet, so the chain ends there after 2^24 = 16,777,216 uses of
        // its symbol.
        if (level < 24) {
            const QByteArray next = "l" + QByteArray::number(level + 1) + ".kicad_sch";
            text += sheet(1, next) + sheet(2, next);
        }
        QVERIFY(write("l" + QString::number(level) + ".kicad_sch", text + ")\n"));
    }
    const auto doubling = tq::bom::readPartsListFile(folder.filePath("l0.kicad_sch"));
    QVERIFY(!doubling);
    // The refusal must come from a count of uses ("5.000-mal"), long before the 16 million paths
    // are walked.
    QVERIFY2(QString::fromStdString(doubling.error).contains(QStringLiteral("5.000-mal")), doubling.error.c_str());

    // Three sheets of 6 MB: each file is within the limit, together they are refused.
    const QByteArray symbol =
        "(symbol (lib_id \"Device:R\") (uuid \"u\") (property \"Reference\" \"R?\") "
        "(property \"Value\" \"4k7\"))\n";
    // The symbol is repeated 6 MiB / its size times, so each file is about 6 MiB, and the three
    // together, about 18 MiB, pass the 16 MB named.
    const QByteArray big =
        "(kicad_sch (version 20231120) (uuid \"b\")\n" + symbol.repeated(6 * 1024 * 1024 / symbol.size()) + ")\n";
    QByteArray three = "(kicad_sch (version 20231120) (uuid \"t\")\n";
    for (int i = 1; i <= 3; ++i) {
        QVERIFY(write("big" + QString::number(i) + ".kicad_sch", big));
        three += sheet(i, "big" + QByteArray::number(i) + ".kicad_sch");
    }
    QVERIFY(write("three.kicad_sch", three + ")\n"));
    const auto large = tq::bom::readPartsListFile(folder.filePath("three.kicad_sch"));
    QVERIFY(!large);
    QVERIFY2(QString::fromStdString(large.error).contains(QStringLiteral("16 MB")), large.error.c_str());
}

// A library's description is read whole with its end tag; the depth of what follows stays true,
// and a file really nested too deep is still refused.
void TestPartsListReader::countsTheDepthOfEagleDescriptions()
{
    // 100 devicesets, each with its own description; they follow one another, so their depth must
    // not add up, and part R1 uses deviceset R7.
    QByteArray sets;
    for (int i = 0; i < 100; ++i)
        sets += "<deviceset name=\"R" + QByteArray::number(i) +
                "\" prefix=\"R\"><description>Widerstand</description><devices><device name=\"0603\" "
                "package=\"R0603\"/></devices></deviceset>\n";
    const QByteArray schematic =
        "<?xml version=\"1.0\"?>\n<!DOCTYPE eagle SYSTEM \"eagle.dtd\">\n<eagle><drawing>"
        "<schematic><libraries><library name=\"rcl\"><devicesets>" +
        sets +
        "</devicesets></library></libraries><parts><part name=\"R1\" library=\"rcl\" "
        "deviceset=\"R7\" device=\"0603\" value=\"10k\"/></parts></schematic>"
        "</drawing></eagle>\n";
    const auto read = tq::bom::readPartsList(schematic);
    QVERIFY2(read, read.error.c_str());
    QCOMPARE(describe(tq::groupResistors(read.value->resistors)), QStringList{"10000 - x1 R1"});

    // Seventy nested <a> elements inside <eagle>, all closed again, must still be refused for
    // depth.
    const QByteArray deep = "<?xml version=\"1.0\"?>\n<eagle>" + QByteArray("<a>").repeated(70) +
                            QByteArray("</a>").repeated(70) + "</eagle>\n";
    const auto refused = tq::bom::readPartsList(deep);
    QVERIFY(!refused);
    QVERIFY2(QString::fromStdString(refused.error).contains(QStringLiteral("tiefer verschachtelt")),
             refused.error.c_str());
}

// An unreadable row says where its value stood and shows the whole cell, not the line with its
// tabs; a header the reader made up names no column.
void TestPartsListReader::namesTheColumnAndShowsTheCell()
{
    // The Part cell holds a comma and a tab; the message quotes the whole cell with the tab shown
    // as a blank, and names row, reference and column.
    const auto list = tq::bom::readPartsList(
        QByteArray("Reference,Qty,Part\nR1,1,\"Resistor 75 or 82 ohm,\tselect on test\"\nR2,1,Resistor 1k\n"));
    QVERIFY2(list, list.error.c_str());
    QCOMPARE(list.value->unreadable.size(), std::size_t(1));
    const QString text = QString::fromStdString(tq::unreadableRowText(list.value->unreadable.front()));
    QVERIFY2(
        text.startsWith(QStringLiteral("Zeile 2 (R1), Spalte 3 „Part“ („Resistor 75 or 82 ohm, select on test“): ")),
        qPrintable(text));

    // A free-form line has no header, so the unreadable row names no column.
    const auto freeForm = tq::bom::readPartsList(QByteArray("R1 75 or 82 ohm, select on test\nR2 1k\n"));
    QVERIFY2(freeForm, freeForm.error.c_str());
    QCOMPARE(freeForm.value->unreadable.size(), std::size_t(1));
    QVERIFY(freeForm.value->unreadable.front().column.empty());
}

// Expects only R1 and R2 as resistors, one part left out as other, and no unreadable rows: the
// subtotal, Total and Summe rows are not reported as unreadable.
void TestPartsListReader::leavesOutTotalRows()
{
    const auto list = tq::bom::readPartsList(
        "Reference,Value,Qty\nR1,4k7,1\nRESISTOR SUBTOTAL,,1\nC1,1u,1\n"
        "Total,,2\nSumme:,,2\nR2,1k,1\n");
    QVERIFY2(list, list.error.c_str());
    QCOMPARE(describe(tq::groupResistors(list.value->resistors)), (QStringList{"1000 - x1 R2", "4700 - x1 R1"}));
    QCOMPARE(list.value->leftOutAsOther, 1);
    QVERIFY(list.value->unreadable.empty());
}

// Rows above a header found further down are not read; those naming resistors the table below
// does not name are said, with the row they stand in.
void TestPartsListReader::saysResistorsAboveALateHeader()
{
    const auto list = tq::bom::readPartsList("R1,10k,1\nR2,4k7,1\nR5,100,1\nReference,Value,Qty\nR5,100,1\nR6,220,1\n");
    QVERIFY2(list, list.error.c_str());
    QCOMPARE(describe(tq::groupResistors(list.value->resistors)), (QStringList{"100 - x1 R5", "220 - x1 R6"}));
    QCOMPARE(list.value->unreadable.size(), std::size_t(2));
    QCOMPARE(list.value->unreadable[0].line, 1);
    QCOMPARE(QString::fromStdString(list.value->unreadable[1].reason),
             QStringLiteral("steht über der Kopfzeile (Zeile 4) und wurde nicht gelesen: „R2 4k7“"));
}

void TestPartsListReader::namesARangeItCannotRead()
{
    const auto list = tq::bom::readPartsList("Reference,Value\nR1-R3,1k\nR4-R999999999,10k\nR20-R10,4k7\n");
    QVERIFY2(list, list.error.c_str());
    QCOMPARE(describe(tq::groupResistors(list.value->resistors)), QStringList{"1000 - x3 R1,R2,R3"});
    QCOMPARE(list.value->unreadable.size(), std::size_t(2));
    QVERIFY2(QString::fromStdString(list.value->unreadable[0].reason).contains("„R4-R999999999“"),
             list.value->unreadable[0].reason.c_str());
    QCOMPARE(list.value->unreadable[1].line, 4);
}

void TestPartsListReader::readsAHundredThousandRows()
{
    QByteArray text("Reference,Value\n");
    for (int i = 1; i <= 100000; ++i)
        text += "R" + QByteArray::number(i) + "," + QByteArray::number(i % 9000 + 1000) + "\xE2\x84\xA6\n";
    const auto list = tq::bom::readPartsList(text);
    QVERIFY2(list, list.error.c_str());
    QCOMPARE(list.value->resistors.size(), std::size_t(100000));
    QCOMPARE(tq::groupResistors(list.value->resistors).size(), std::size_t(9000));
}

void TestPartsListReader::refusesAFileOverTenMegabytesUnread()
{
    QTemporaryFile file;
    QVERIFY(file.open());
    QByteArray text("Reference,Value\n");
    // The padding makes the whole file 10 MiB plus one byte, so it is refused by its size alone.
    text += QByteArray(10 * 1024 * 1024 + 1 - text.size(), ' ');
    file.write(text);
    file.close();
    const auto list = tq::bom::readPartsListFile(file.fileName());
    QVERIFY(!list);
    QVERIFY2(QString::fromStdString(list.error).contains("größer als 10 MB"), list.error.c_str());
    // One byte less is a list (without resistors).
    QVERIFY(file.open());
    // Reopening the same temporary file and resizing it to exactly 10 MiB must make it readable
    // again.
    QVERIFY(file.resize(10 * 1024 * 1024));
    file.close();
    QVERIFY(tq::bom::readPartsListFile(file.fileName()));
}

void TestPartsListReader::expandsReferences_data()
{
    QTest::addColumn<QString>("cell");
    QTest::addColumn<QStringList>("references");

    QTest::newRow("one") << "R1" << QStringList{"R1"};
    QTest::newRow("commas") << "R1,R2,R5" << QStringList{"R1", "R2", "R5"};
    QTest::newRow("blanks") << "R1 R2" << QStringList{"R1", "R2"};
    QTest::newRow("range") << "R7-R10" << QStringList{"R7", "R8", "R9", "R10"};
    QTest::newRow("range-short") << "R7-9" << QStringList{"R7", "R8", "R9"};
    QTest::newRow("range-blanks") << "R1 - R3" << QStringList{"R1", "R2", "R3"};
    QTest::newRow("range-en-dash") << "R11–R13" << QStringList{"R11", "R12", "R13"};
    QTest::newRow("range-to") << "R21 to R23" << QStringList{"R21", "R22", "R23"};
    QTest::newRow("range-dots") << "R80..R82, R90" << QStringList{"R80", "R81", "R82", "R90"};
    QTest::newRow("slashes-and-plus") << "R1/R2+R3" << QStringList{"R1", "R2", "R3"};
    // A reference named twice is listed once, where it first appears.
    QTest::newRow("each-once") << "R1, R1-R2" << QStringList{"R1", "R2"};
    QTest::newRow("empty") << "" << QStringList{};
    // 10,000 is the longest range expanded; expandsReferences builds the expected R1 to R10000
    // itself, while R1-R10001 and longer give an empty list.
    QTest::newRow("range-at-the-limit") << "R1-R10000" << QStringList{};  // filled in below
    QTest::newRow("range-over-the-limit") << "R1-R10001" << QStringList{};
    QTest::newRow("huge-range") << "R1-R99999999999" << QStringList{};
}

void TestPartsListReader::expandsReferences()
{
    QFETCH(QString, cell);
    QFETCH(QStringList, references);
    // The 10,000 expected names are filled in here instead of in the table.
    if (QByteArray(QTest::currentDataTag()) == "range-at-the-limit") {
        for (int n = 1; n <= 10000; ++n)
            references << QStringLiteral("R%1").arg(n);
    }
    QCOMPARE(tq::bom::expandReferences(cell), references);
}

// Columns give a part's references, value, footprint and description, and whether isFixedResistor
// must call it a fixed resistor.
void TestPartsListReader::tellsFixedResistorsFromOtherParts_data()
{
    QTest::addColumn<QString>("references");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("footprint");
    QTest::addColumn<QString>("description");
    QTest::addColumn<bool>("fixed");

    QTest::newRow("reference") << "R1"
                               << "10k"
                               << ""
                               << "" << true;
    QTest::newRow("footprint-without-reference") << ""
                                                 << "10k"
                                                 << "Resistor_SMD:R_0805_2012Metric"
                                                 << "" << true;
    QTest::newRow("german-description") << ""
                                        << "4k7"
                                        << ""
                                        << "Widerstand" << true;
    QTest::newRow("pot-footprint") << "R2"
                                   << "10k"
                                   << "Potentiometer_THT:Potentiometer_Alps_RK09K"
                                   << "" << false;
    // A letter before the value ("B10k") turns an R reference into a non-resistor.
    QTest::newRow("pot-value") << "R3"
                               << "B10k"
                               << ""
                               << "" << false;
    QTest::newRow("trimmer-description") << "R4"
                                         << "10k"
                                         << ""
                                         << "Trimmpoti" << false;
    QTest::newRow("thermistor") << ""
                                << "10k"
                                << ""
                                << "NTC thermistor" << false;
    QTest::newRow("capacitor") << "C1"
                               << "100n"
                               << "C_0805"
                               << "" << false;
    QTest::newRow("reference-not-r") << "RV1"
                                     << "10k"
                                     << ""
                                     << "" << false;
    // R with more letters: a resistor when the value says ohms by more than a bare number.
    QTest::newRow("r-with-letters") << "RIN1, RIN2"
                                    << "15k"
                                    << ""
                                    << "" << true;
    QTest::newRow("r-with-letters-no-number") << "RG"
                                              << "2.7 5%"
                                              << ""
                                              << "" << true;
    QTest::newRow("r-with-letters-unreadable-value") << "RSN1"
                                                     << "2.7?"
                                                     << ""
                                                     << "" << true;
    // A bare number with no unit, decimals or tolerance is not enough for an R with more letters.
    QTest::newRow("r-with-letters-bare-number") << "RFB1"
                                                << "100"
                                                << ""
                                                << "" << false;
    QTest::newRow("resistor-network") << "RN1"
                                      << "10k"
                                      << ""
                                      << "" << false;
    QTest::newRow("thermistor-reference") << "RT1"
                                          << "10k"
                                          << ""
                                          << "" << false;
    QTest::newRow("relay") << "RL1"
                           << "12V"
                           << ""
                           << "" << false;
    QTest::newRow("reset-button") << "RESET"
                                  << ""
                                  << ""
                                  << "" << false;
    QTest::newRow("standoffs") << "REF1"
                               << "2mm M2"
                               << ""
                               << "" << false;
    // A C reference outweighs a footprint from a resistor library.
    QTest::newRow("capacitor-in-a-resistor-footprint") << "C7"
                                                       << "0.1uf/50V"
                                                       << "w_smd_resistors:r_0402"
                                                       << "" << false;
}

// Only the four fields from the table are set on the part; the rest keep their defaults.
void TestPartsListReader::tellsFixedResistorsFromOtherParts()
{
    QFETCH(QString, references);
    QFETCH(QString, value);
    QFETCH(QString, footprint);
    QFETCH(QString, description);
    QFETCH(bool, fixed);

    tq::bom::RawPart part;
    part.references = references;
    part.value = value;
    part.footprint = footprint;
    part.description = description;
    QCOMPARE(tq::bom::isFixedResistor(part), fixed);
}

// leadingReferences returns the designators at the start of a cell joined by commas, or empty when
// the text begins with something else.
void TestPartsListReader::takesReferencesFromTheStartOfAText_data()
{
    QTest::addColumn<QString>("cell");
    QTest::addColumn<QString>("references");

    QTest::newRow("one") << "R1 Widerstand"
                         << "R1";
    QTest::newRow("alone") << "R12"
                           << "R12";
    QTest::newRow("joined-by-plus") << "R2+R14 Widerstand"
                                    << "R2,R14";
    // A bare number after "+" takes the letters of the reference before it, so C3+4 gives C3 and
    // C4.
    QTest::newRow("number-takes-the-letters") << "C3+4 Keramikkondensator"
                                              << "C3,C4";
    // A range is returned as written, "D1-4", not expanded.
    QTest::newRow("range") << "D1-4 Diode"
                           << "D1-4";
    // A designator in the later bracket, after "+", is added after the leading one.
    QTest::newRow("one-more-in-brackets") << "R7 Widerstand (+R2 auf Erweiterung)"
                                          << "R7,R2";
    QTest::newRow("no-designator") << "Basisplatine"
                                   << "";
    // "RES" is a word, not a designator, so nothing is taken even though it begins with R.
    QTest::newRow("a-word-first") << "RES 10K OHM"
                                  << "";
    QTest::newRow("part-number") << "LM358N dual op amp"
                                 << "";
    QTest::newRow("number-first") << "2-fach Printklemme"
                                  << "";
}

void TestPartsListReader::takesReferencesFromTheStartOfAText()
{
    QFETCH(QString, cell);
    QFETCH(QString, references);
    QCOMPARE(tq::bom::leadingReferences(cell), references);
}

// Columns: the rows, then the header's row index and the column indices of references, value and
// quantity, each -1 when absent.
void TestPartsListReader::findsTheHeaderRow_data()
{
    QTest::addColumn<QList<QStringList>>("rows");
    QTest::addColumn<int>("header");  // -1: none
    QTest::addColumn<int>("references");
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("quantity");

    QTest::newRow("first-row") << QList<QStringList>{{"Reference", "Value", "Qty"}, {"R1", "10k", "1"}} << 0 << 0 << 1
                               << 2;
    QTest::newRow("german") << QList<QStringList>{{"Anzahl", "Bauteil", "Wert"}} << 0 << 1 << 2 << 0;
    QTest::newRow("below-a-title") << QList<QStringList>{{"My board"}, {}, {"Designator", "Comment"}} << 2 << 0 << 1
                                   << -1;
    // A list with no reference column still has a header, as long as it has a value column.
    QTest::newRow("quantity-instead-of-references") << QList<QStringList>{{"Value", "Quantity"}} << 0 << -1 << 0 << 1;
    // Without a value column, no header is found at all, so the other indices are not checked.
    QTest::newRow("no-value-column") << QList<QStringList>{{"Reference", "Footprint"}} << -1 << -1 << -1 << -1;
    QTest::newRow("no-header") << QList<QStringList>{{"R1", "10k"}} << -1 << -1 << -1 << -1;
    // With names it does not know, the cells below decide: R1 and 10k make column 0 the references
    // and column 1 the value.
    QTest::newRow("names-unknown-cells-decide") << QList<QStringList>{{"Teil", "Typ", "Bauform"},
                                                                      {"R1", "10k", "0805"},
                                                                      {"R2", "22k", "0805"},
                                                                      {"C1", "100nF", "0805"}}
                                                << 0 << 0 << 1 << -1;
    // Numbered field names say nothing, and the cells decide: column 0 holds counts, so the
    // references are column 1.
    QTest::newRow("numbered-fields") << QList<QStringList>{{"Field1", "Field2", "Field3"},
                                                           {"1", "R1, R2", "4k7"},
                                                           {"2", "R3", "1M"}}
                                     << 0 << 1 << 2 << -1;
}

void TestPartsListReader::findsTheHeaderRow()
{
    QFETCH(QList<QStringList>, rows);
    QFETCH(int, header);
    QFETCH(int, references);
    QFETCH(int, value);
    QFETCH(int, quantity);

    std::vector<tq::bom::CsvRow> csvRows;
    for (const QStringList& cells : rows)
        csvRows.push_back({int(csvRows.size()) + 1, cells});
    const auto found = tq::bom::findHeader(csvRows);
    // A missing result counts as header -1, and then the column indices are not compared.
    QCOMPARE(found ? found->headerIndex : -1, header);
    if (!found)
        return;
    QCOMPARE(found->references, references);
    QCOMPARE(found->value, value);
    QCOMPARE(found->quantity, quantity);
}

// Runs the slots under a core application without a GUI.
QTEST_GUILESS_MAIN(TestPartsListReader)
#include "tst_parts_list_reader.moc"
