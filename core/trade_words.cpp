// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

#include "core/trade_words.h"

#include "core/utf8.h"

#include <array>
#include <map>

namespace tq {

namespace {

// One row of the table: a word, written in lower case, and the list it belongs to. A word may
// stand in several rows under different roles. "name" is both a reference and a value column's
// name, "wert" both a value column and a value column's start, and "*datasheet*" both a
// never-value and a not-kind column. Each role's list then holds its own view of it.
struct TradeWord {
    // Selects the list the word is filed under. Rows of one role need not stand together, because
    // byRole collects them wherever they are and keeps their order in the table.
    TradeRole role;
    // A view of a string literal, which lives for the whole program, so the views tradeWords hands
    // out never dangle. Stars are part of the text: "*price*" is stored and returned with both of
    // them and "res network*" with one, so reading them is left to the callers. Words with letters
    // beyond ASCII ("bestücken", "位号") are held here as bytes.
    std::string_view word;
};

using R = TradeRole;

// A new word, or a word in a new language, is one more row.
constexpr TradeWord kTable[]{
    // Not fitted: as a column's name ("DNP": "x" leaves the part out), as the mark in a column of
    // fitted parts, and as a word beside a value ("2k2 DNP").
    {R::NotFitted, "dnp"},
    {R::NotFitted, "dnf"},
    {R::NotFitted, "dni"},
    {R::NotFitted, "nc"},
    {R::NotFitted, "n.c."},
    {R::NotFitted, "n.b."},
    {R::NotFitted, "do not populate"},
    {R::NotFitted, "do not place"},
    {R::NotFitted, "do not fit"},
    {R::NotFitted, "do not mount"},
    {R::NotFitted, "not fitted"},
    {R::NotFitted, "not populated"},
    {R::NotFitted, "not mounted"},
    {R::NotFitted, "not placed"},
    {R::NotFitted, "not used"},
    {R::NotFitted, "unused"},
    {R::NotFitted, "unpopulated"},
    {R::NotFitted, "no pop"},
    {R::NotFitted, "nopop"},
    {R::NotFitted, "nicht bestücken"},
    {R::NotFitted, "nicht bestückt"},
    {R::NotFitted, "unbestückt"},
    {R::NotFitted, "ne pas monter"},
    {R::NotFitted, "non monté"},
    {R::NotFitted, "non montare"},
    {R::NotFitted, "non montato"},
    {R::NotFitted, "no montar"},
    {R::NotFitted, "no montado"},
    {R::NotFitted, "niet plaatsen"},
    {R::NotFitted, "niet geplaatst"},
    // Alone in a value cell these say "nothing here"; beside a value they could be anything ("nF").
    {R::NotFittedAlone, "nb"},
    {R::NotFittedAlone, "nf"},

    {R::Fitted, "fitted"},
    {R::Fitted, "fit"},
    {R::Fitted, "populate"},
    {R::Fitted, "populated"},
    {R::Fitted, "populate?"},
    {R::Fitted, "fitted?"},
    {R::Fitted, "bestücken"},
    {R::Fitted, "bestückt"},
    {R::Fitted, "bestückung"},
    {R::Fitted, "mount"},
    {R::Fitted, "mounted"},
    {R::Fitted, "place"},
    {R::Fitted, "placed"},
    {R::Fitted, "assemble"},
    {R::Fitted, "assembled"},
    {R::Fitted, "monter"},
    {R::Fitted, "monté"},
    {R::Fitted, "montare"},
    {R::Fitted, "montato"},
    {R::Fitted, "montar"},
    {R::Fitted, "montado"},
    {R::Fitted, "plaatsen"},
    {R::Fitted, "geplaatst"},
    {R::Fitted, "osadit"},
    {R::Fitted, "osazeno"},
    {R::Fitted, "montować"},

    {R::No, "no"},
    {R::No, "n"},
    {R::No, "nein"},
    {R::No, "false"},
    {R::No, "0"},
    {R::No, "non"},
    {R::No, "nee"},
    {R::No, "nie"},
    {R::No, "ne"},
    {R::No, "none"},

    {R::ReferenceColumn, "reference"},
    {R::ReferenceColumn, "references"},
    {R::ReferenceColumn, "reference(s)"},
    {R::ReferenceColumn, "ref"},
    {R::ReferenceColumn, "ref."},
    {R::ReferenceColumn, "refs"},
    {R::ReferenceColumn, "refdes"},
    {R::ReferenceColumn, "ref des"},
    {R::ReferenceColumn, "designator"},
    {R::ReferenceColumn, "designators"},
    {R::ReferenceColumn, "part references"},
    {R::ReferenceColumn, "bauteil"},
    {R::ReferenceColumn, "bauteile"},
    {R::ReferenceColumn, "referenz"},
    {R::ReferenceColumn, "referenzen"},
    {R::ReferenceColumn, "part"},
    {R::ReferenceColumn, "parts"},
    {R::ReferenceColumn, "name"},
    {R::ReferenceColumn, "symbol"},
    {R::ReferenceColumn, "identifier"},
    {R::ReferenceColumn, "rif"},
    {R::ReferenceColumn, "rif."},
    {R::ReferenceColumn, "riferimento"},
    {R::ReferenceColumn, "riferimenti"},
    {R::ReferenceColumn, "référence"},
    {R::ReferenceColumn, "références"},
    {R::ReferenceColumn, "repère"},
    {R::ReferenceColumn, "repères"},
    {R::ReferenceColumn, "referencia"},
    {R::ReferenceColumn, "referencias"},
    {R::ReferenceColumn, "referentie"},
    {R::ReferenceColumn, "referenties"},
    {R::ReferenceColumn, "oznaczenie"},
    {R::ReferenceColumn, "označení"},
    {R::ReferenceColumn, "位号"},
    {R::ReferenceColumn, "标号"},
    {R::ReferenceColumn, "参照"},
    {R::ReferenceColumn, "記号"},

    {R::ValueColumn, "value"},
    {R::ValueColumn, "values"},
    {R::ValueColumn, "wert"},
    {R::ValueColumn, "werte"},
    {R::ValueColumn, "wert/typ"},
    {R::ValueColumn, "comment"},
    {R::ValueColumn, "designation"},
    {R::ValueColumn, "valore"},
    {R::ValueColumn, "valore / tipo"},
    {R::ValueColumn, "valeur"},
    {R::ValueColumn, "valor"},
    {R::ValueColumn, "waarde"},
    {R::ValueColumn, "wartość"},
    {R::ValueColumn, "hodnota"},
    {R::ValueColumn, "値"},
    {R::ValueColumn, "値/仕様"},
    {R::ValueColumn, "值"},
    {R::ValueColumn, "规格"},
    {R::ValueColumn, "参数"},
    {R::ValueColumn, "name"},
    {R::ValueColumn, "component"},
    {R::ValueColumn, "plain name"},
    {R::ValueColumnStart, "specif"},
    {R::ValueColumnStart, "spezif"},
    {R::ValueColumnStart, "wert"},
    {R::ValueColumnStart, "valore"},
    {R::ValueColumnStart, "valeur"},
    {R::ValueColumnStart, "value"},

    // What says the part in words ("RES 4.7K OHM 5% 1/4W AXIAL"); the value when no column gives one.
    {R::DescriptionColumn, "description"},
    {R::DescriptionColumn, "descr"},
    {R::DescriptionColumn, "desc"},
    {R::DescriptionColumn, "beschreibung"},
    {R::DescriptionColumn, "bezeichnung"},
    {R::DescriptionColumn, "descrizione"},
    {R::DescriptionColumn, "descripción"},
    {R::DescriptionColumn, "descripcion"},
    {R::DescriptionColumn, "omschrijving"},
    {R::DescriptionColumn, "opis"},
    {R::DescriptionColumn, "popis"},
    {R::DescriptionColumn, "描述"},
    {R::DescriptionColumn, "说明"},
    {R::DescriptionColumn, "説明"},
    {R::DescriptionColumn, "customer description"},

    {R::QuantityColumn, "qty"},
    {R::QuantityColumn, "qty."},
    {R::QuantityColumn, "quantity"},
    {R::QuantityColumn, "anzahl"},
    {R::QuantityColumn, "menge"},
    {R::QuantityColumn, "stück"},
    {R::QuantityColumn, "stk"},
    {R::QuantityColumn, "stk."},
    {R::QuantityColumn, "count"},
    {R::QuantityColumn, "quantità"},
    {R::QuantityColumn, "quantité"},
    {R::QuantityColumn, "cantidad"},
    {R::QuantityColumn, "aantal"},
    {R::QuantityColumn, "ilość"},
    {R::QuantityColumn, "počet"},
    {R::QuantityColumn, "数量"},
    {R::QuantityColumn, "用量"},
    {R::QuantityColumn, "個数"},

    {R::ToleranceColumn, "tolerance"},
    {R::ToleranceColumn, "toleranz"},
    {R::ToleranceColumn, "tol"},
    {R::ToleranceColumn, "tol."},
    {R::ToleranceColumn, "tolleranza"},
    {R::ToleranceColumn, "tolérance"},
    {R::ToleranceColumn, "tolerancia"},
    {R::ToleranceColumn, "tolerantie"},
    {R::ToleranceColumn, "tolerancja"},
    {R::ToleranceColumn, "tolerance (%)"},
    {R::ToleranceColumn, "精度"},
    {R::ToleranceColumn, "误差"},

    {R::FootprintColumn, "footprint"},
    {R::FootprintColumn, "package"},
    {R::FootprintColumn, "gehäuse"},
    {R::FootprintColumn, "gehaeuse"},
    {R::FootprintColumn, "bauform"},
    {R::FootprintColumn, "case"},
    {R::FootprintColumn, "pcb footprint"},
    {R::FootprintColumn, "package/case"},
    {R::FootprintColumn, "boîtier"},
    {R::FootprintColumn, "contenitore"},
    {R::FootprintColumn, "encapsulado"},
    {R::FootprintColumn, "behuizing"},
    {R::FootprintColumn, "obudowa"},
    {R::FootprintColumn, "pouzdro"},
    {R::FootprintColumn, "封装"},
    {R::FootprintColumn, "パッケージ"},

    {R::OtherColumn, "device"},
    {R::OtherColumn, "library"},
    {R::OtherColumn, "libpart"},
    {R::OtherColumn, "manufacturer"},
    {R::OtherColumn, "mpn"},
    {R::OtherColumn, "supplier"},
    {R::OtherColumn, "datasheet"},
    {R::OtherColumn, "type"},
    {R::OtherColumn, "item"},
    {R::OtherColumn, "id"},
    {R::OtherColumn, "#"},
    {R::OtherColumn, "pos"},
    {R::OtherColumn, "position"},
    {R::OtherColumn, "hersteller"},
    {R::OtherColumn, "sheet"},
    {R::OtherColumn, "price"},

    // Columns that hold numbers and codes but never the part's value ("Unit Price", "Mouser #",
    // "Mfr. #", "LCSC Part"); found as a piece of the name.
    {R::NeverValueColumn, "*price*"},
    {R::NeverValueColumn, "*preis*"},
    {R::NeverValueColumn, "*prix*"},
    {R::NeverValueColumn, "*prezzo*"},
    {R::NeverValueColumn, "*precio*"},
    {R::NeverValueColumn, "*part number*"},
    {R::NeverValueColumn, "*part no*"},
    {R::NeverValueColumn, "*partnumber*"},
    {R::NeverValueColumn, "*part #*"},
    {R::NeverValueColumn, "*mpn*"},
    {R::NeverValueColumn, "*mfr*"},
    {R::NeverValueColumn, "*manufacturer*"},
    {R::NeverValueColumn, "*hersteller*"},
    {R::NeverValueColumn, "*supplier*"},
    {R::NeverValueColumn, "*lieferant*"},
    {R::NeverValueColumn, "*lcsc*"},
    {R::NeverValueColumn, "*mouser*"},
    {R::NeverValueColumn, "*digikey*"},
    {R::NeverValueColumn, "*digi-key*"},
    {R::NeverValueColumn, "*farnell*"},
    {R::NeverValueColumn, "*order*"},
    {R::NeverValueColumn, "*bestell*"},
    {R::NeverValueColumn, "*url*"},
    {R::NeverValueColumn, "*link*"},
    {R::NeverValueColumn, "*datasheet*"},
    {R::NeverValueColumn, "*sku*"},
    {R::NeverValueColumn, "*cost*"},
    {R::NeverValueColumn, "*kosten*"},

    // Columns that never say what kind of part a row is: notes ("divider for NTC input"), makers
    // ("Littelfuse"), sheets, links.
    {R::NotKindColumn, "*note*"},
    {R::NotKindColumn, "*remark*"},
    {R::NotKindColumn, "*bemerkung*"},
    {R::NotKindColumn, "*anmerkung*"},
    {R::NotKindColumn, "*hinweis*"},
    {R::NotKindColumn, "*kommentar*"},
    {R::NotKindColumn, "*sheet*"},
    {R::NotKindColumn, "*blatt*"},
    {R::NotKindColumn, "*datasheet*"},
    {R::NotKindColumn, "*datenblatt*"},
    {R::NotKindColumn, "*manufacturer*"},
    {R::NotKindColumn, "*hersteller*"},
    {R::NotKindColumn, "*mfr*"},
    {R::NotKindColumn, "*vendor*"},
    {R::NotKindColumn, "*supplier*"},
    {R::NotKindColumn, "*lieferant*"},
    {R::NotKindColumn, "*url*"},
    {R::NotKindColumn, "*link*"},
    {R::NotKindColumn, "*price*"},
    {R::NotKindColumn, "*preis*"},

    // "Value (modified)", "Wert neu", "Bestückt" beside "Original value"; a name that says the
    // column is not fitted ("Value (not fitted)", "Wert unbestückt") is the replaced one whatever
    // else it says.
    {R::BuiltValueColumn, "*mod*"},
    {R::BuiltValueColumn, "*new*"},
    {R::BuiltValueColumn, "*neu*"},
    {R::BuiltValueColumn, "*geänd*"},
    {R::BuiltValueColumn, "*änder*"},
    {R::BuiltValueColumn, "*chang*"},
    {R::BuiltValueColumn, "*final*"},
    {R::BuiltValueColumn, "*actual*"},
    {R::BuiltValueColumn, "bestückt"},
    {R::BuiltValueColumn, "fitted"},
    {R::BuiltValueColumn, "populated"},
    {R::BuiltValueColumn, "used"},
    {R::ReplacedValueColumn, "*orig*"},
    {R::ReplacedValueColumn, "*old*"},
    {R::ReplacedValueColumn, "*alt*"},
    {R::ReplacedValueColumn, "*default*"},
    {R::ReplacedValueColumn, "*nominal*"},
    {R::ReplacedValueColumn, "*initial*"},
    {R::ReplacedValueColumn, "*vorher*"},

    // Parts that are no fixed resistor, found in a row's value, footprint and description. German
    // names a part at a compound's end ("Feinsicherung", "Entstördrossel").
    {R::OtherPart, "*potentiometer*"},
    {R::OtherPart, "*poti*"},
    {R::OtherPart, "*trim*"},
    {R::OtherPart, "*rheostat*"},
    {R::OtherPart, "*thermistor*"},
    // Short names only as words of their own ("NTC10K", "R_NTC"; not "Feldregler").
    {R::OtherPart, "ntc"},
    {R::OtherPart, "ptc"},
    {R::OtherPart, "ldr"},
    {R::OtherPart, "pot"},
    {R::OtherPart, "pots"},
    {R::OtherPart, "*photoresist*"},
    {R::OtherPart, "*fotowiderstand*"},
    {R::OtherPart, "*varistor*"},
    {R::OtherPart, "*fuse*"},
    {R::OtherPart, "*sicherung*"},
    {R::OtherPart, "*ferrit*"},
    {R::OtherPart, "*bead*"},
    {R::OtherPart, "*inductor*"},
    {R::OtherPart, "*induktivität*"},
    {R::OtherPart, "*spule*"},
    {R::OtherPart, "*choke*"},
    {R::OtherPart, "*drossel*"},
    // A network or array of resistors, not any network ("Bias network").
    {R::OtherPart, "*resistor network*"},
    {R::OtherPart, "*resistor array*"},
    {R::OtherPart, "res network*"},
    {R::OtherPart, "res array*"},
    {R::OtherPart, "r network*"},
    {R::OtherPart, "r array*"},
    {R::OtherPart, "r pack*"},
    {R::OtherPart, "*resistor pack*"},
    {R::OtherPart, "*netzwerk*"},
    {R::OtherPart, "*heißleiter*"},
    {R::OtherPart, "*kaltleiter*"},
    {R::OtherPart, "*einstellregler*"},
    {R::OtherPart, "*einstellwiderstand*"},
    {R::OtherPart, "*lichtempfindlich*"},
    {R::OtherPart, "*photocell*"},
    {R::OtherPart, "*photo cell*"},
    {R::OtherPart, "*cds cell*"},
    {R::OtherPart, "*potmeter*"},
    {R::OtherPart, "*preset*"},

    {R::Purpose, "for"},
    {R::Purpose, "für"},
    {R::Purpose, "zum"},
    {R::Purpose, "zur"},
    {R::Purpose, "pour"},
    {R::Purpose, "per"},
    {R::Purpose, "para"},
    {R::Purpose, "voor"},
    {R::Purpose, "dla"},
};

// Groups the table by role once, on the first call, and hands out the same map after that. As C++
// guarantees for function-local statics, the initializer runs once even when several threads make
// the first call at the same time.
const std::map<TradeRole, std::vector<std::string_view>>& byRole()
{
    // The immediately invoked lambda builds the map and makes it const in a single statement.
    static const auto roles = [] {
        // std::map orders its roles by the enum's value; only roles with at least one row get an
        // entry.
        std::map<TradeRole, std::vector<std::string_view>> made;
        // operator[] creates a role's list at its first row, and push_back keeps the words in
        // table order, duplicates included.
        for (const TradeWord& row : kTable)
            made[row.role].push_back(row.word);
        // The finished map is moved into the const static, so no caller ever sees it half built.
        return made;
    }();
    // A reference into the static map, which is never changed after it is built.
    return roles;
}

}  // namespace

// The words of one role in table order, without copying. A role with no row in the table gets the
// empty list below, because the shared map is const and find never adds an entry.
const std::vector<std::string_view>& tradeWords(TradeRole role)
{
    // Static so the returned reference outlives the call; a local empty vector would dangle.
    static const std::vector<std::string_view> none;
    // Both calls return the same static map, so the iterator from find is compared with the end()
    // of the same container.
    const auto found = byRole().find(role);
    return found == byRole().end() ? none : found->second;
}

// The same lists as tradeWords, each word passed through decodeUtf8Lenient with its full byte
// length. This map is built once, on this function's first call, independently of byRole, so a
// caller who uses only one form builds only that one.
const std::vector<std::u32string>& tradeWords32(TradeRole role)
{
    // A second cache of its own, because these u32string lists own their text, unlike the views in
    // byRole.
    static const auto roles = [] {
        // Built straight from kTable in the same loop order as byRole, so both maps hold the same
        // roles with the same number of words in the same order.
        std::map<TradeRole, std::vector<std::u32string>> made;
        // One decoded string per row, so a word's index in this list matches its index in
        // tradeWords' list for the same role.
        for (const TradeWord& row : kTable)
            made[row.role].push_back(decodeUtf8Lenient(row.word, row.word.size()));
        return made;
    }();
    // Its own static empty list, so a role without rows still gets a reference that lives past the
    // call.
    static const std::vector<std::u32string> none;
    // find rather than operator[], since the map is const and must not grow.
    const auto found = roles.find(role);
    // A missing role gives the empty list, never an exception or a new entry.
    return found == roles.end() ? none : found->second;
}

}  // namespace tq
