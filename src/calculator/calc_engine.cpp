/*
 * Turns key presses into a running calculation, a display text and the lines of a paper tape.
 * press hands each key to one handler; operators pass the entry to Calcula, which applies the
 * operation left pending by the operator before, and equals closes the chain. The handlers share
 * the flags in s_: DigitouValor marks an operand waiting to be used, LimparAoDigitar makes the
 * next digit replace the entry, and ResultadoExibido marks a number standing as a total. Values
 * stay as text between keys, so "0" and "0,0" can mean different things.
 */
#include "calculator/calc_engine.h"

#include <cmath>

#include "calculator/calc_number.h"
#include "calculator/naming_table.h"

namespace calc {

namespace {
const QString kTotalRule = QStringLiteral("--------------"); // 14 dashes
const QString kPercentRule = QStringLiteral("---------------"); // 15 dashes
const QString kSumMask = QStringLiteral("#,##0.00");
const QString kTick = QStringLiteral("reg3.wav");
const QString kTotalSound = QStringLiteral("reg_t.wav");

// The test is on the text: empty or exactly "0" means that no calculation is running, while the
// "0,0" written by carried counts as a total.
bool noTotal(const QString& acumulado)
{
    return acumulado.isEmpty() || acumulado == QLatin1String("0");
}

// A running total of zero inside a calculation is carried on: written so
// that it is not taken for "no total" ("10 - 10 - 5 =" is -5).
QString carried(const QString& total)
{
    return total == QLatin1String("0") ? QStringLiteral("0,0") : total;
}

// Turns a result that is not finite into a CalcError before it can be stored as text. The root of
// -1 gives NaN and ends here.
double checked(double r)
{
    if (std::isnan(r))
        throw CalcError("Invalid floating point operation");
    if (std::isinf(r))
        throw CalcError("Floating point overflow");
    return r;
}
} // namespace

const QString CalcEngine::kSeparator = QString(16, QChar(0x00A8));
const QString CalcEngine::kIncompatibleMessage =
    QStringLiteral("Valores Incompatíveis para o Cálculo. Clique no botão C ou Pressione a tecla ESQ par Zerar.");
const QString CalcEngine::kAverageHelpMessage =
    QStringLiteral("Para usar esse recurso, use somente Adições de valores. \nSubtração, Multiplicação ou Divisão, "
                   "anula a média.\nEntão faça uma soma dos números desejados e depois do último número incluído "
                   "na Soma,\naperte neste botão de média");

// The table may be null, as naming then answers false and the table calls are skipped. The engine
// does not own it, so it has to outlive the engine.
CalcEngine::CalcEngine(NamingTable* table) : table_(table)
{
    display_ = zeroText();
}

// Handlers may throw a CalcError at any step and have it reported through events.error. equals is
// the exception: it catches its own and uses events.message.
void CalcEngine::press(Key key)
{
    try {
        switch (key) {
        case Key::Comma:
            comma();
            break;
        case Key::Sign:
            changeSign();
            break;
        case Key::Backspace:
            backspace();
            break;
        case Key::ClearEntry:
            clearEntry();
            break;
        case Key::Clear:
            clearAll();
            break;
        case Key::Times:
            operatorKey(OpMult);
            break;
        case Key::Divide:
            operatorKey(OpDiv);
            break;
        case Key::Plus:
            operatorKey(OpSoma);
            break;
        case Key::Minus:
            operatorKey(OpSubtrai);
            break;
        case Key::Equals:
            equals();
            break;
        case Key::Percent:
            percent();
            break;
        case Key::Root:
            root();
            break;
        case Key::Square:
            square();
            break;
        case Key::MemoryClear:
            memoryClear();
            break;
        case Key::MemoryRecall:
            memoryRecall();
            break;
        case Key::MemoryPlus:
            memoryAdd(true);
            break;
        case Key::MemoryMinus:
            memoryAdd(false);
            break;
        case Key::Average:
            average();
            break;
        default:
            // The digits are the first ten enumerators in order, so Key::D7 minus Key::D0 gives 7.
            // A key added to the enum without its own case would land here and be typed as a
            // number.
            digit(static_cast<int>(key) - static_cast<int>(Key::D0));
            break;
        }
    } catch (const CalcError& e) {
        // The key's work ends here; what was set before the fault stays.
        if (events.error)
            events.error(QString::fromStdString(e.what()));
    }
}

void CalcEngine::setFormat(const QString& mask)
{
    s_.FormatoNumero = mask;
    showEntry();
}

void CalcEngine::start()
{
    s_.QtdeItens = 0;
    entry_.clear();
    display_ = zeroText();
}

void CalcEngine::nameCalculation(const QString& name)
{
    const QString text = QLatin1Char('[') + name + QLatin1Char(']');
    tape(text);
    if (naming())
        table_->append(text, QString(), QString());
}

QString CalcEngine::formatValue(const QString& text) const
{
    return formatNumber(s_.FormatoNumero, toNumber(text));
}

QString CalcEngine::zeroText() const
{
    return formatNumber(s_.FormatoNumero, 0);
}

// ---- entry keys ----

void CalcEngine::digit(int d)
{
    // The flag means that the number on show has been used, for instance by an operator, so this
    // digit replaces it instead of extending it.
    if (entry_.isEmpty() || s_.LimparAoDigitar) {
        entry_.clear();
        display_.clear();
        s_.LimparAoDigitar = false;
    }
    // A digit after a total begins a new calculation. Emptying Acumulado sends the next operator
    // into the opening branch of Calcula, so the old total takes no part.
    if (s_.ResultadoExibido) {
        tape(kSeparator);
        s_.Acumulado.clear();
        s_.SimboloOperacao.clear();
        s_.ResultadoExibido = false;
    }
    entry_ += QString::number(d);
    if (d == 0 && s_.FormatoNumero.isEmpty() && entry_.size() > 1) {
        // Plain format: keep trailing zeros visible as typed ("1,0", "10").
        display_ = formatValue(entry_ + QLatin1Char('1'));
        // The helper digit keeps the zeros from being dropped: "1,0" is formatted as "1,01" and
        // then loses its last character.
        display_.chop(1);
    } else {
        showEntry();
    }
    s_.DigitouValor = true;
}

void CalcEngine::comma()
{
    // ResultadoExibido stays set here. After a total, a 5 typed next still opens the new
    // calculation and finds "0," waiting, which gives 0,5.
    if (s_.LimparAoDigitar || entry_.isEmpty()) {
        // A comma that starts a value starts it at zero, so ",5" after an
        // operator is 0,5 and not 5.
        entry_ = QStringLiteral("0,");
        s_.LimparAoDigitar = false;
        return;
    }
    if (!entry_.contains(QLatin1Char(',')))
        entry_ += QLatin1Char(',');
}

// Edits entry_ and display_ side by side as text. An empty entry becomes a lone "-", and a 5 typed
// next gives "-5" unless LimparAoDigitar is set.
void CalcEngine::changeSign()
{
    // Only a leading minus is a sign: "1E-5" has one in its exponent.
    if (entry_.startsWith(QLatin1Char('-'))) {
        display_.remove(0, 1);
        if (display_ == zeroText())
            entry_.clear();
        else
            entry_.remove(0, 1);
    } else {
        entry_.prepend(QLatin1Char('-'));
        display_.prepend(QLatin1Char('-'));
    }
    // The next operator goes on from the total as shown, with its new sign.
    if (s_.ResultadoExibido && !noTotal(s_.Acumulado) && !entry_.isEmpty())
        s_.Acumulado = entry_;
}

void CalcEngine::backspace()
{
    if (s_.ResultadoExibido) {
        if (events.beep)
            events.beep();
        return;
    }
    if (display_ == zeroText())
        return;
    display_.chop(1);
    entry_.chop(1);
    if (display_.isEmpty() || entry_.isEmpty()) {
        display_ = zeroText();
        entry_.clear();
        s_.DigitouValor = false;
    } else {
        showEntry();
    }
}

void CalcEngine::clearEntry()
{
    // The total and the pending operation survive, so "10 + 5 CE 3 =" gives 13.
    s_.LimparAoDigitar = true;
    display_ = zeroText();
    entry_.clear();
    s_.DigitouValor = false; // the value typed is gone: no operand for the next key
}

void CalcEngine::clearAll()
{
    display_ = zeroText();
    s_.DigitouValor = s_.ResultadoExibido = s_.LimparAoDigitar = s_.NovoOperando = false;
    s_.QtdeItens = 0;
    s_.OperacaoPendente = OpNenhuma;
    s_.Acumulado.clear();
    s_.UltimoTotal.clear();
    s_.SimboloOperacao.clear();
    entry_.clear();
    tape(kSeparator);
}

// ---- operators ----

void CalcEngine::operatorKey(int k)
{
    // Set before Calcula runs, because its opening branch reads this symbol to decide whether the
    // item count starts at 1.
    if (k == OpSoma || k == OpSubtrai)
        s_.SimboloOperacao = symbolOf(k);
    const bool afterTotal = s_.ResultadoExibido;
    if (afterTotal) {
        tape(QStringLiteral("  "));
        tape(formatValue(entry_) + QStringLiteral(" <"));
        if (naming() && (k == OpSoma || k == OpSubtrai))
            table_->skipRow();
        tableNumber(QString(), entry_, QStringLiteral("<"));
    }
    // After equals DigitouValor is false, so Calcula only records k and the total in Acumulado is
    // carried on: "5 + 3 = X 2 =" gives 16.
    Calcula(entry_, k);
    s_.LimparAoDigitar = true;
    s_.NovoOperando = true;
    // Cleared only now, as Calcula and tableOperand still need to know whether a total was on
    // show.
    s_.ResultadoExibido = false;
    if (k == OpMult || k == OpDiv) {
        s_.SimboloOperacao = symbolOf(k);
        s_.QtdeItens = 0;
        if (k == OpDiv) {
            s_.UltimoTotal = QStringLiteral("0");
            if (afterTotal)
                tape(QStringLiteral("  "));
        }
    }
}

// Applies the previous operator to Acumulado and v, then leaves k pending, so the chain works from
// left to right: "2 + 3 X 4 =" is 20. operatorKey passes entry_ itself as v, so v has to be read
// before entry_ is assigned further down.
void CalcEngine::Calcula(const QString& v, int k)
{
    if (s_.Acumulado.isEmpty())
        s_.Acumulado = QStringLiteral("0");
    // An operator pressed with nothing new typed replaces the one before: "5 + - 3 =" is 2.
    if (!s_.DigitouValor && v != QLatin1String("0")) {
        s_.OperacaoPendente = k;
        s_.OperacaoAnterior = k;
        return;
    }
    sound(kTick);
    if (s_.Acumulado == QLatin1String("0")) {
        // A new calculation. Its item count starts here, so an average never
        // takes in values of an earlier calculation.
        s_.Acumulado = carried(entry_);
        // Entry and total must be the same text after an operator, as equalsSteps compares them to
        // notice an = pressed without a second operand.
        entry_ = s_.Acumulado;
        s_.OperacaoPendente = k;
        s_.DigitouValor = false;
        tape(formatValue(entry_) + QStringLiteral(" <"));
        tableNumber(QString(), s_.ResultadoExibido ? QString() : entry_, QStringLiteral("<"));
        // "2 + 4 + 6" counts 1 here, 2 at the second operator and 3 when equals closes it, which
        // gives a mean of 4.
        s_.QtdeItens = s_.SimboloOperacao == QLatin1String("+") ? 1 : 0;
        return;
    }
    // The waiting operation is taken out before k replaces it. tableOperand labels its row from
    // OperacaoAnterior, so that is set first, and entry_ is overwritten only afterwards.
    const int p = s_.OperacaoPendente;
    s_.OperacaoPendente = k;
    s_.OperacaoAnterior = p;
    tableOperand();
    if (s_.DigitouValor) {
        tape(formatValue(v) + QLatin1Char(' ') + symbolOf(p));
        const double r = apply(p, toNumber(s_.Acumulado), toNumber(v));
        s_.Acumulado = carried(numberText(r));
        s_.DigitouValor = false;
        entry_ = s_.Acumulado;
        showEntry();
        if (p == OpSoma)
            ++s_.QtdeItens;
        else
            s_.QtdeItens = 0;
    }
}

// Returns false only if equalsSteps threw, which average relies on to stop. Having nothing to
// total counts as success.
bool CalcEngine::equals()
{
    s_.LimparAoDigitar = true;
    if (noTotal(s_.Acumulado))
        return true;
    // A percentage closes its calculation and clears the operation: there is
    // nothing to repeat, and the total stays as shown.
    if (s_.ResultadoExibido && s_.SimboloOperacao.isEmpty())
        return true;
    try {
        equalsSteps();
    } catch (const CalcError&) {
        if (events.message)
            events.message(kIncompatibleMessage);
        return false;
    }
    return true;
}

void CalcEngine::equalsSteps()
{
    sound(kTotalSound);
    // A total already on show means that = was pressed again: "5 + 3 = =" gives 8 and then 11.
    const bool repeat = s_.ResultadoExibido;
    if (repeat) {
        // Repeat the last operation with the same operand.
        s_.Acumulado = entry_;
        tape(QString());
        tape(formatValue(s_.Acumulado) + QStringLiteral(" <"));
        tape(formatValue(s_.SegundoOperando) + QLatin1Char(' ') + s_.SimboloOperacao);
        tableNumber(QString(), s_.Acumulado, QStringLiteral("<"));
        tableNumber(QString(), s_.SegundoOperando, s_.SimboloOperacao);
    } else {
        // The operand is stored so that a further = can repeat it. If the entry was cleared, the
        // running total stands in.
        if (s_.NovoOperando)
            s_.SegundoOperando = entry_.isEmpty() ? s_.Acumulado : entry_;
        // DigitouValor tells two cases apart: "5 + =" closes at 5, while in "5 + 5 =" the entry
        // also equals the total but was typed, so the sum 10 is made below.
        if ((entry_ == s_.Acumulado || entry_.isEmpty()) && !s_.DigitouValor) {
            // Right after an operator (or its operand cleared): close with the running total.
            tape(kTotalRule);
            tape(QStringLiteral("T: ") + formatValue(s_.Acumulado) + QStringLiteral(" ="));
            display_ = formatValue(s_.Acumulado);
            tableTotal(s_.Acumulado);
            s_.ResultadoExibido = true;
            entry_ = s_.Acumulado;
            s_.UltimoTotal = s_.Acumulado;
            return;
        }
        tape(formatValue(s_.SegundoOperando) + QLatin1Char(' ') + s_.SimboloOperacao);
        s_.NovoOperando = false;
    }
    // The closing operand is one more item, but only in a count that is already running.
    if (s_.QtdeItens > 0)
        ++s_.QtdeItens;
    const int op = codeOf(s_.SimboloOperacao);
    const double r = apply(op, toNumber(s_.Acumulado), toNumber(s_.SegundoOperando));
    s_.OperacaoAnterior = op;
    // Written while entry_ and Acumulado still hold the operand and the old total; a repeat has
    // written its rows above.
    if (!repeat)
        tableOperand();
    s_.Acumulado = carried(numberText(r));
    entry_ = s_.Acumulado;
    tape(kTotalRule);
    tape(QStringLiteral("T: ") + formatValue(s_.Acumulado) + QStringLiteral(" ="));
    display_ = formatValue(s_.Acumulado);
    s_.DigitouValor = false;
    s_.ResultadoExibido = true;
    tableTotal(s_.Acumulado);
    s_.UltimoTotal = s_.Acumulado;
}

// Takes the percentage of the running total and closes the calculation. With a total of 200 and 10
// typed, X gives 20, + gives 220, - gives 180 and ÷ gives 0,1.
void CalcEngine::percent()
{
    if (noTotal(s_.Acumulado))
        return;
    s_.LimparAoDigitar = true;
    sound(kTick);
    const QString percentage = entry_;
    tape(s_.SimboloOperacao + QLatin1Char(' ') + percentage + QStringLiteral(" %"));
    const double p = toNumber(percentage);
    const double a = toNumber(s_.Acumulado);
    const int op = codeOf(s_.SimboloOperacao);
    if (op != OpNenhuma) {
        double r = 0;
        switch (op) {
        case OpMult:
            r = p * a / 100;
            break;
        case OpSoma:
            r = a + p * a / 100;
            break;
        case OpSubtrai:
            r = a - p * a / 100;
            break;
        case OpDiv:
            r = apply(OpDiv, p * a / 100, a);
            break;
        }
        entry_ = numberText(checked(r));
    }
    display_ = formatValue(entry_);
    tape(kPercentRule);
    tape(QStringLiteral("T: ") + display_ + QStringLiteral(" ="));
    if (naming()) {
        table_->append(QString(),
                       QStringLiteral("   ") + s_.SimboloOperacao.toLower() + percentage + QStringLiteral(" %"),
                       QString());
        table_->appendNumber(QString(), display_, QString());
    }
    // With no symbol and a total on show, equals returns at once, so = does not repeat the
    // percentage.
    s_.SimboloOperacao.clear();
    s_.DigitouValor = false;
    s_.NovoOperando = true;
    s_.ResultadoExibido = true;
    s_.Acumulado = entry_;
}

void CalcEngine::root()
{
    sound(kTick);
    const QString before = entry_;
    const double x = toNumber(before);
    // Worked out before the tape, the entry and the flags change, so the root of a negative number
    // leaves them as they were.
    const QString result = numberText(checked(std::sqrt(x)));
    tape(before + QStringLiteral(" Raiz=") + result);
    entry_ = result;
    s_.LimparAoDigitar = s_.NovoOperando = true;
    resultOfTotal(result);
}

void CalcEngine::square()
{
    if (entry_.isEmpty() || display_ == zeroText())
        return;
    sound(kTick);
    const QString before = entry_;
    const double x = toNumber(before);
    const QString result = numberText(checked(x * x));
    tape(before + QStringLiteral("²=") + result);
    entry_ = result;
    s_.LimparAoDigitar = s_.NovoOperando = true;
    // In "5 + 3" followed by this key, the operand becomes 9 and the sum stays open: the next =
    // gives 14.
    resultOfTotal(result);
}

// The root or square of a shown total is the total the next key goes on
// from (and a digit still starts a new calculation); of a value typed, it is
// that value's replacement.
void CalcEngine::resultOfTotal(const QString& result)
{
    if (s_.ResultadoExibido && !noTotal(s_.Acumulado))
        s_.Acumulado = carried(result);
    else
        s_.ResultadoExibido = false;
}

// ---- memory ----

void CalcEngine::memoryClear()
{
    s_.Memoria = QStringLiteral("0");
    indicator_ = MemoryIndicator::White;
}

// The recalled memory is a value entered as if typed: the operand of the
// pending operation ("500 ÷ MR ="), never the running total in its place.
void CalcEngine::memoryRecall()
{
    const QString memory = s_.Memoria.isEmpty() ? QStringLiteral("0") : s_.Memoria;
    const QString shown = formatValue(memory);
    if (s_.ResultadoExibido) {
        // As a digit after a total: a new calculation.
        tape(kSeparator);
        s_.Acumulado.clear();
        s_.SimboloOperacao.clear();
        s_.ResultadoExibido = false;
    }
    display_ = shown;
    tape(QStringLiteral("MR: ") + display_ + QStringLiteral("  "));
    entry_ = memory;
    s_.DigitouValor = true;
    s_.LimparAoDigitar = true;
    s_.NovoOperando = true;
}

void CalcEngine::memoryAdd(bool plus)
{
    const double value = toNumber(entry_);
    tape(formatNumber(kSumMask, value) + (plus ? QStringLiteral(" m+") : QStringLiteral(" m-")));
    const double memory = s_.Memoria.isEmpty() ? 0 : toNumber(s_.Memoria);
    // An overflow is raised before the assignment, so the old memory survives.
    s_.Memoria = numberText(checked(plus ? memory + value : memory - value));
    indicator_ = MemoryIndicator::Navy;
    s_.LimparAoDigitar = s_.NovoOperando = true;
    // Inside an open calculation the entry stays its operand ("5 + 3 M+ ="
    // totals 8); elsewhere the value stands like a total.
    s_.ResultadoExibido = s_.ResultadoExibido || noTotal(s_.Acumulado);
}

// ---- average ----

void CalcEngine::average()
{
    const bool afterTotal = s_.ResultadoExibido;
    if (afterTotal) {
        s_.Acumulado = s_.UltimoTotal;
        tape(QString());
    }
    if (noTotal(s_.Acumulado)) {
        if (events.message)
            events.message(kAverageHelpMessage);
        return;
    }
    if (s_.QtdeItens == 0)
        return;
    // An operand typed but not yet added leaves the sum open. equals then adds it, counts it and
    // prints the total; otherwise the sum line is written below.
    const bool open = entry_ != s_.Acumulado || s_.DigitouValor;
    if (open) {
        if (!equals())
            return;
    } else {
        sound(kTick);
    }
    // Read only now, because equals may just have raised the count and the total. The count cannot
    // be zero here, as that was tested above.
    const QString count = QString::number(s_.QtdeItens);
    const QString sum = formatValue(s_.Acumulado);
    const QString mean = formatNumber(s_.FormatoNumero, checked(toNumber(s_.Acumulado) / s_.QtdeItens));
    if (!open) {
        tape(kTotalRule);
        tape(QStringLiteral("Soma..: ") + sum);
    }
    tape(QStringLiteral("Itens.: ") + count);
    tape(QStringLiteral("Média.: ") + mean);
    if (naming()) {
        if (!open) {
            table_->append(QString(), NamingTable::kRule, QString());
            table_->appendNumber(NamingTable::kSumName, sum, QString());
        }
        table_->append(NamingTable::kItemsName, QStringLiteral("    ") + count, QString());
        table_->appendNumber(NamingTable::kAverageName, mean, QString());
    }
    // A total of "0" ends the calculation: the next value typed opens a new one with its own item
    // count.
    s_.Acumulado = QStringLiteral("0");
    if (afterTotal)
        tape(QStringLiteral("  "));
    s_.LimparAoDigitar = s_.NovoOperando = true;
    s_.ResultadoExibido = false;
    s_.QtdeItens = 0;
    s_.UltimoTotal = QStringLiteral("0");
}

// ---- helpers ----

void CalcEngine::tape(const QString& line)
{
    if (events.tapeLine)
        events.tapeLine(line);
}

void CalcEngine::sound(const QString& fileName)
{
    if (s_.SomLigado && events.playSound)
        events.playSound(fileName);
}

// A lone "-" is a sign waiting for its digits. toNumber would reject it, so it is shown as a
// negative zero.
void CalcEngine::showEntry()
{
    if (entry_.isEmpty())
        display_ = zeroText();
    else if (entry_ == QLatin1String("-"))
        display_ = QLatin1Char('-') + zeroText();
    else
        display_ = formatValue(entry_);
}

QString CalcEngine::symbolOf(int op)
{
    switch (op) {
    case OpMult:
        return QStringLiteral("X");
    case OpDiv:
        return QStringLiteral("÷");
    case OpSoma:
        return QStringLiteral("+");
    case OpSubtrai:
        return QStringLiteral("-");
    default:
        return QString();
    }
}

// Reverse of symbolOf. An empty or unknown symbol gives OpNenhuma, for which apply returns the
// left operand unchanged.
int CalcEngine::codeOf(const QString& symbol)
{
    for (int op : {OpMult, OpDiv, OpSoma, OpSubtrai})
        if (symbolOf(op) == symbol)
            return op;
    return OpNenhuma;
}

double CalcEngine::apply(int op, double a, double b)
{
    switch (op) {
    case OpMult:
        return checked(a * b);
    case OpDiv:
        // Tested before dividing, since 5 / 0 would give infinity and be reported by checked as an
        // overflow.
        if (b == 0)
            throw CalcError(a == 0 ? "Invalid floating point operation" : "Floating point division by zero");
        return checked(a / b);
    case OpSoma:
        return checked(a + b);
    case OpSubtrai:
        return checked(a - b);
    default:
        return a; // no operation pending: the total stays
    }
}

bool CalcEngine::naming() const
{
    return s_.ModoNomear && table_;
}

void CalcEngine::tableNumber(const QString& name, const QString& valueText, const QString& op)
{
    if (naming())
        table_->appendNumber(name, valueText.isEmpty() ? QString() : formatValue(valueText), op);
}

// Marks the row "<" when the number opens a calculation, otherwise with the operation that joins
// it to the total.
void CalcEngine::tableOperand()
{
    const bool plainRow = noTotal(s_.Acumulado) || s_.ResultadoExibido;
    tableNumber(QString(), entry_, plainRow ? QStringLiteral("<") : symbolOf(s_.OperacaoAnterior));
}

void CalcEngine::tableTotal(const QString& totalText)
{
    if (!naming())
        return;
    table_->append(QString(), NamingTable::kRule, QString());
    table_->appendNumber(NamingTable::kTotalName, formatValue(totalText), QStringLiteral("="));
    table_->skipRow();
}

} // namespace calc
