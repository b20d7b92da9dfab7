#include "characteristics/SearchTab.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QtConcurrent>
#include <algorithm>
#include <cmath>

#include "analysis/PartIndex.h"
#include "characteristics/EngineeringText.h"
#include "characteristics/ShownParts.h"
#include "commands/DesignReading.h"
#include "notation/NumberText.h"
#include "numeric/Real.h"

namespace velmora {

namespace {

constexpr Field RequestFields[] = {Field::EditFo, Field::EditQ, Field::EditH, Field::EditStdR, Field::ComboBoxER,
                                   Field::ComboBoxEC};

const std::u16string& TextOf(const ResultFields& result, Field field) {
    return result.texts[static_cast<std::size_t>(field)];
}

QLineEdit* RangeField(const char* name, const char* text) {
    auto* edit = new QLineEdit(QLatin1String(text));
    edit->setObjectName(QLatin1String(name));
    edit->setFixedWidth(81);
    return edit;
}

// Why the search cannot run, in the window's words.
QString Reason(const analysis::SearchError& error) {
    const std::string& subject = error.subject;
    const QString part = subject == "resistor" ? QStringLiteral("抵抗") : QStringLiteral("コンデンサ");
    switch (error.problem) {
    case analysis::SearchProblem::Series:
        return QStringLiteral("%1の E 系列は 3, 6, 12, 24, 48, 96, 192 のどれかにしてください。").arg(part);
    case analysis::SearchProblem::Range:
        return QStringLiteral("%1の範囲は、下限を上限以下にし、%2 の内にしてください。")
            .arg(part, subject == "resistor" ? QStringLiteral("1mΩ から 1TΩ") : QStringLiteral("1aF から 1F"));
    case analysis::SearchProblem::RangeTooWide:
        return QStringLiteral("%1の範囲は 8 桁以内にしてください。").arg(part);
    case analysis::SearchProblem::NoneInRange:
        return QStringLiteral("%1の範囲に E 系列の値がありません。").arg(part);
    case analysis::SearchProblem::NotPositive:
        return QStringLiteral("要求の %1 が正の数ではありません。")
            .arg(subject == "Zref" ? QStringLiteral("参照Z") : QString::fromStdString(subject));
    case analysis::SearchProblem::NoneAsked:
        break;
    }
    return QStringLiteral("件数には 1 から 1000 までの整数を入れてください。");
}

QString Percent(double fraction) { return QStringLiteral("%1 %").arg(100 * fraction, 0, 'f', 3); }

// What the search did, and whether the list is the whole space's best.
QString Hint(const analysis::SearchResult& found) {
    const QString apply = QStringLiteral("行を選んで「適用」でメインウィンドウへ。");
    if (!found.complete) {
        const QString stopped = QStringLiteral("作業量の上限（%1 手順）で探索を打ち切りました。")
                                    .arg(QString::number(analysis::SearchStepBudget));
        return found.hits.empty()
                   ? stopped + QStringLiteral("それまでに要求から 100 % 以内の組み合わせは見つかりませんでした。")
                   : stopped + QStringLiteral("一覧はそれまでに見つかった最良の組で、もっと良い組があるかもしれません。") + apply;
    }
    return found.hits.empty() ? QStringLiteral("要求から 100 % 以内の組み合わせはありません。")
                              : QStringLiteral("%1 組を調べました。").arg(found.evaluated) + apply;
}

}  // namespace

SearchTab::SearchTab(CharacteristicsHost& host, QWidget* parent) : QWidget(parent), host_(host) {
    LabelRequest = new QLabel;
    LabelRequest->setObjectName(QStringLiteral("LabelRequest"));
    EditRMin = RangeField("EditRMin", "100");
    EditRMax = RangeField("EditRMax", "10M");
    EditCMin = RangeField("EditCMin", "100p");
    EditCMax = RangeField("EditCMax", "10u");
    EditTop = RangeField("EditTop", "10");
    ButtonSearch = new QPushButton(QStringLiteral("探索(&R)"));
    ButtonSearch->setObjectName(QStringLiteral("ButtonSearch"));
    ProgressSearch = new QProgressBar;
    ProgressSearch->setObjectName(QStringLiteral("ProgressSearch"));
    ProgressSearch->setRange(0, 0);  // busy: the search reports no steps
    ProgressSearch->setFixedWidth(120);
    ProgressSearch->hide();
    LabelHint = new QLabel;
    LabelHint->setObjectName(QStringLiteral("LabelSearchHint"));
    LabelHint->setWordWrap(true);
    TableSearch = new QTableWidget;
    TableSearch->setObjectName(QStringLiteral("TableSearch"));
    TableSearch->setEditTriggers(QAbstractItemView::NoEditTriggers);
    TableSearch->setSelectionBehavior(QAbstractItemView::SelectRows);
    TableSearch->setSelectionMode(QAbstractItemView::SingleSelection);
    TableSearch->verticalHeader()->hide();
    TableSearch->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    ButtonApply = new QPushButton(QStringLiteral("選択した行を適用(&A)"));
    ButtonApply->setObjectName(QStringLiteral("ButtonApply"));
    ButtonApply->setToolTip(QStringLiteral("部品をメインウィンドウに書き込み、伝達関数を計算します"));
    ButtonApply->setEnabled(false);

    auto* ranges = new QGridLayout;
    ranges->addWidget(new QLabel(QStringLiteral("R の範囲")), 0, 0);
    ranges->addWidget(EditRMin, 0, 1);
    ranges->addWidget(new QLabel(QStringLiteral("Ω から")), 0, 2);
    ranges->addWidget(EditRMax, 0, 3);
    ranges->addWidget(new QLabel(QStringLiteral("Ω まで")), 0, 4);
    ranges->addWidget(new QLabel(QStringLiteral("C の範囲")), 1, 0);
    ranges->addWidget(EditCMin, 1, 1);
    ranges->addWidget(new QLabel(QStringLiteral("F から")), 1, 2);
    ranges->addWidget(EditCMax, 1, 3);
    ranges->addWidget(new QLabel(QStringLiteral("F まで")), 1, 4);
    ranges->addWidget(new QLabel(QStringLiteral("件数")), 0, 5);
    ranges->addWidget(EditTop, 0, 6);
    ranges->addWidget(ButtonSearch, 1, 5, 1, 2);
    ranges->addWidget(ProgressSearch, 1, 7);
    ranges->setColumnStretch(8, 1);
    auto* applyRow = new QHBoxLayout;
    applyRow->addStretch(1);
    applyRow->addWidget(ButtonApply);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(LabelRequest);
    layout->addLayout(ranges);
    layout->addWidget(LabelHint);
    layout->addWidget(TableSearch, 1);
    layout->addLayout(applyRow);

    connect(ButtonSearch, &QPushButton::clicked, this, &SearchTab::StartSearch);
    connect(&watcher_, &QFutureWatcher<Outcome>::finished, this, &SearchTab::ShowOutcome);
    connect(ButtonApply, &QPushButton::clicked, this, &SearchTab::ApplySelected);
    connect(TableSearch, &QTableWidget::cellDoubleClicked, this, &SearchTab::ApplySelected);
    connect(TableSearch, &QTableWidget::itemSelectionChanged, this,
            [this] { ButtonApply->setEnabled(!TableSearch->selectedItems().isEmpty()); });
    ButtonSearch->setEnabled(false);
    LabelRequest->setText(QStringLiteral("要求: まだ結果がありません"));
}

void SearchTab::ShowResult(const ResultFields& result) {
    const bool sameRequest = result_ && result_->form == result.form &&
                             std::all_of(std::begin(RequestFields), std::end(RequestFields), [&](Field field) {
                                 return TextOf(*result_, field) == TextOf(result, field);
                             });
    result_ = result;
    const auto text = [&](Field field) { return QString::fromStdU16String(TextOf(result, field)).trimmed(); };
    LabelRequest->setText(QStringLiteral("要求: %1　fo = %2　Q = %3　H = %4　参照Z = %5　E%6 / E%7")
                              .arg(QLatin1String(FormName(result.form)), text(Field::EditFo),
                                   text(Field::EditQ), text(Field::EditH), text(Field::EditStdR),
                                   text(Field::ComboBoxER), text(Field::ComboBoxEC)));
    ButtonSearch->setEnabled(!watcher_.isRunning());
    if (!sameRequest) {
        ++requestGeneration_;
        TableSearch->setRowCount(0);
        rows_.clear();
        LabelHint->clear();
    }
}

void SearchTab::StartSearch() {
    if (!result_ || watcher_.isRunning()) return;
    // The request as the design command reads it, so the search and the 定数計算 row answer
    // the same question.
    const DesignTexts texts = DesignTexts::Of(result_->texts);
    const DesignRequest d = ReadDesignRequest(result_->form, texts).request;
    request_ = {d.form, d.fo, d.Q, d.H, d.zref};
    const analysis::SearchSpace space{d.seriesR,
                                      d.seriesC,
                                      ReadEng(EditRMin->text()),
                                      ReadEng(EditRMax->text()),
                                      ReadEng(EditCMin->text()),
                                      ReadEng(EditCMax->text())};
    const double top = ReadEng(EditTop->text());
    if (!(top >= 1 && top <= 1000 && top == std::floor(top))) {
        LabelHint->setText(QStringLiteral("件数には 1 から 1000 までの整数を入れてください。"));
        return;
    }
    design_.reset();
    const auto design = DesignFromTexts(result_->form, texts);
    if (const auto* designed = std::get_if<DesignedParts>(&design)) {
        try {
            design_ = analysis::AssessParts(request_, designed->parts);
        } catch (const ArithmeticFault&) {  // no comparison row, then
        }
    }
    searchGeneration_ = requestGeneration_;
    LabelHint->setText(QStringLiteral("探索中…"));
    ProgressSearch->show();
    ButtonSearch->setEnabled(false);
    const analysis::SearchRequest request = request_;
    watcher_.setFuture(QtConcurrent::run([space, request, top]() -> Outcome {
        try {
            return analysis::StandardValueSearch(space).Find(request, std::size_t(top));
        } catch (const analysis::SearchError& error) {
            return Reason(error);
        }
    }));
}

void SearchTab::ShowOutcome() {
    ProgressSearch->hide();
    ButtonSearch->setEnabled(result_.has_value());
    const Outcome outcome = watcher_.result();
    TableSearch->setRowCount(0);
    rows_.clear();
    if (searchGeneration_ != requestGeneration_) {
        LabelHint->setText(QStringLiteral("要求が変わりました。もう一度「探索」を押してください。"));
        return;
    }
    if (const auto* why = std::get_if<QString>(&outcome)) {
        LabelHint->setText(QStringLiteral("探索できません: %1").arg(*why));
        return;
    }
    const analysis::SearchResult& found = std::get<analysis::SearchResult>(outcome);
    QStringList header{QStringLiteral("順位")};
    for (const analysis::Part part : analysis::FormParts(request_.form)) {
        header << PartLabel(part);
    }
    header << QStringLiteral("fo") << QStringLiteral("Q") << QStringLiteral("H") << QStringLiteral("誤差");
    TableSearch->setColumnCount(int(header.size()));
    TableSearch->setHorizontalHeaderLabels(header);
    if (design_) AddRow(QStringLiteral("定数計算"), *design_);
    for (std::size_t i = 0; i < found.hits.size(); ++i) AddRow(QString::number(i + 1), found.hits[i]);
    LabelHint->setText(Hint(found));
    if (!found.hits.empty()) TableSearch->selectRow(design_ ? 1 : 0);
}

void SearchTab::AddRow(const QString& rank, const analysis::SearchHit& hit) {
    const int row = TableSearch->rowCount();
    TableSearch->insertRow(row);
    QStringList cells{rank};
    for (const analysis::Part part : analysis::FormParts(request_.form)) cells << EngText(analysis::PartValue(hit.parts, part));
    cells << EngText(hit.achieved.fo) << EngText(hit.achieved.Q) << EngText(hit.achieved.H) << Percent(hit.err);
    for (int column = 0; column < cells.size(); ++column) {
        auto* item = new QTableWidgetItem(cells[column]);
        item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        TableSearch->setItem(row, column, item);
    }
    rows_.push_back(hit);
}

void SearchTab::ApplySelected() {
    const QModelIndexList selected = TableSearch->selectionModel()->selectedRows();
    if (selected.isEmpty() || std::size_t(selected.front().row()) >= rows_.size()) return;
    const analysis::SearchHit& hit = rows_[std::size_t(selected.front().row())];
    PartTexts texts;
    for (const analysis::Part part : analysis::FormParts(request_.form)) {
        texts[std::size_t(part)] = FieldText(ValueOf(hit.parts, part));
    }
    host_.ApplyParts(request_.form, texts);
}

}  // namespace velmora
