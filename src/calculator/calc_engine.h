#pragma once
// The adding machine behind the keypad: chain operations, total, percentage,
// root, square, memory, average and the paper-tape lines. A plain class: the
// window forwards key presses and shows what the engine reports.

#include <functional>

#include <QString>
#include <QStringList>

namespace calc {

class NamingTable;

enum class Key {
    D0,
    D1,
    D2,
    D3,
    D4,
    D5,
    D6,
    D7,
    D8,
    D9,
    Comma,
    Sign,
    Backspace,
    ClearEntry,
    Clear,
    Times,
    Divide,
    Plus,
    Minus,
    Equals,
    Percent,
    Root,
    Square,
    MemoryClear,
    MemoryRecall,
    MemoryPlus,
    MemoryMinus,
    Average,
};

enum class MemoryIndicator { Cream, White, Navy };

// Operation codes of the chain: 1 "X", 2 "÷", 3 "+", 4 "-", 0 none.
enum Operacao { OpNenhuma = 0, OpMult = 1, OpDiv = 2, OpSoma = 3, OpSubtrai = 4 };

// The engine state, named as the window's fields.
struct EngineState {
    QString Acumulado;
    int OperacaoPendente = OpNenhuma;
    int OperacaoAnterior = OpNenhuma;
    QString SimboloOperacao;
    QString SegundoOperando;
    QString UltimoTotal;
    QString Memoria;
    int QtdeItens = 0;
    bool DigitouValor = false;
    bool ResultadoExibido = false;
    bool LimparAoDigitar = false;
    bool NovoOperando = false;
    bool SomLigado = false;
    QString FormatoNumero = QStringLiteral("#,##0.00");
    bool ModoNomear = false;
};

// What the engine tells its window. Unset callbacks are skipped.
struct EngineEvents {
    std::function<void(const QString& line)> tapeLine;
    std::function<void(const QString& fileName)> playSound; // "reg3.wav", "reg_t.wav"
    std::function<void(const QString& text)> message; // information
    std::function<void(const QString& text)> error; // a key's work failed
    std::function<void()> beep;
};

class CalcEngine {
public:
    static const QString kSeparator; // sixteen "¨"
    static const QString kIncompatibleMessage;
    static const QString kAverageHelpMessage;

    explicit CalcEngine(NamingTable* table = nullptr);

    EngineEvents events;

    void press(Key key);
    void pressDigit(int digit) { press(static_cast<Key>(static_cast<int>(Key::D0) + digit)); }

    // Text of the display (Lbl_visor) and of the hidden entry (ed_visor).
    const QString& display() const { return display_; }
    const QString& entry() const { return entry_; }
    MemoryIndicator memoryIndicator() const { return indicator_; }

    const EngineState& state() const { return s_; }
    void setSoundOn(bool on) { s_.SomLigado = on; }
    void setNamingMode(bool on) { s_.ModoNomear = on; }
    // New display format: the entry (or zero) is shown again in it.
    void setFormat(const QString& mask);
    // Resets the item count and the entry, shows zero (the window being shown).
    void start();

    // "[" name "]" on the tape and, in naming mode, in a new table row.
    void nameCalculation(const QString& name);

    // A value written with the display format; throws CalcError for no number.
    QString formatValue(const QString& text) const;
    QString zeroText() const;

private:
    void digit(int d);
    void comma();
    void changeSign();
    void backspace();
    void clearEntry();
    void clearAll();
    void operatorKey(int k);
    void Calcula(const QString& v, int k);
    bool equals();
    void equalsSteps();
    void percent();
    void root();
    void square();
    void resultOfTotal(const QString& result);
    void memoryClear();
    void memoryRecall();
    void memoryAdd(bool plus);
    void average();

    void tape(const QString& line);
    void sound(const QString& fileName);
    void showEntry();
    static QString symbolOf(int op);
    static int codeOf(const QString& symbol);
    static double apply(int op, double a, double b);

    bool naming() const;
    void tableNumber(const QString& name, const QString& valueText, const QString& op);
    void tableOperand();
    void tableTotal(const QString& totalText);

    EngineState s_;
    QString entry_;
    QString display_;
    MemoryIndicator indicator_ = MemoryIndicator::Cream;
    NamingTable* table_;
};

} // namespace calc
