#include "chain/BomCsv.h"

#include <QStringList>
#include <algorithm>
#include <map>
#include <tuple>

#include "chain/SchematicPainter.h"
#include "notation/NumberText.h"

namespace velmora {

namespace {

struct BomPart {
    bool capacitor;
    int number;  // of the reference: R12 is 12
    const cascade::ChainElement* element;
    int stage;
};

// A field as RFC 4180 has it: quoted when it holds a comma (the decimal separator of some
// locales) or a quote.
QString CsvField(const QString& text) {
    if (!text.contains(u',') && !text.contains(u'"')) return text;
    return u'"' + QString(text).replace(QStringLiteral("\""), QStringLiteral("\"\"")) + u'"';
}

QString Line(const QString& references, const cascade::ChainElement& e, bool capacitor, const QString& stages,
             int quantity) {
    return QStringList{references, CsvField(SchematicPainter::ValueText(e.value)), QString::fromStdString(ShortestText(e.value)),
                       capacitor ? QStringLiteral("capacitor") : QStringLiteral("resistor"),
                       e.series > 0 ? QStringLiteral("E%1").arg(e.series) : QString(), stages, QString::number(quantity)}
        .join(u',');
}

}  // namespace

QByteArray BomCsv(const std::vector<cascade::StageCircuit>& circuits, bool merge) {
    std::vector<BomPart> parts;
    for (std::size_t s = 0; s < circuits.size(); ++s) {
        for (const cascade::ChainElement& e : circuits[s].elements) {
            parts.push_back({IsCapacitor(e.part), std::stoi(e.reference.substr(1)), &e, int(s) + 1});
        }
    }
    std::sort(parts.begin(), parts.end(), [](const BomPart& a, const BomPart& b) {
        return std::tie(a.capacitor, a.number) < std::tie(b.capacitor, b.number);
    });
    QStringList lines{QStringLiteral("reference,value,value_si,kind,series,stage,quantity")};
    if (!merge) {
        for (const BomPart& p : parts) {
            lines << Line(QString::fromStdString(p.element->reference), *p.element, p.capacitor, QString::number(p.stage), 1);
        }
    } else {
        // Parts in reference order within each group, so its references read R1 R4 R7.
        std::map<std::tuple<bool, double, std::int32_t>, std::vector<const BomPart*>> groups;
        for (const BomPart& p : parts) groups[{p.capacitor, p.element->value, p.element->series}].push_back(&p);
        for (const auto& [key, members] : groups) {
            QStringList references, stages;
            for (const BomPart* p : members) {
                references << QString::fromStdString(p->element->reference);
                if (!stages.contains(QString::number(p->stage))) stages << QString::number(p->stage);
            }
            lines << Line(references.join(u' '), *members.front()->element, std::get<0>(key), stages.join(u' '),
                          int(members.size()));
        }
    }
    return (lines.join(u'\n') + u'\n').toUtf8();
}

}  // namespace velmora
