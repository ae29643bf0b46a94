/*
 * Describes, as tables of fields, the fixed-width records that carry slips to the banks and back,
 * and the values that differ by bank. A field is a first column counted from 1, a length, a kind,
 * and a literal or the key of a value. bankFiles picks a bank's entry, whose first function yields
 * the 400-column tables; cnab240 gives one set for the banks using that format. The entry's values
 * function adds to or overrides a Values map, and two of those functions read keys already there,
 * so the common values must go in first.
 */
#include "finance/slip/cnab_layouts.h"

#include "finance/slip/check_digits.h"
#include "finance/slip/slip_error.h"

namespace slip::cnab {
namespace {

using K = Kind;

// --- CNAB 400: the parts every bank shares --------------------------------

#define QN_CNAB400_HEADER_START                                                                                        \
    {1, 1, K::Literal, "0"}, {2, 1, K::Literal, "1"}, {3, 7, K::Literal, "REMESSA"}, {10, 2, K::Literal, "01"},        \
    {                                                                                                                  \
        12, 15, K::Literal, "COBRANCA"                                                                                 \
    }

// Columns 47 to 100; each bank's header fills 27 to 46 itself. These parts are macros because an
// array cannot be spliced into another's initializer. They end without a comma, so the table using
// one supplies it.
#define QN_CNAB400_HEADER_BANK                                                                                         \
    {47, 30, K::Alpha, "NOME_EMPRESA"}, {77, 3, K::Num, "BANCO"}, {80, 15, K::Alpha, "NOME_BANCO"},                    \
    {                                                                                                                  \
        95, 6, K::Date6, "DATA"                                                                                        \
    }

// From the occurrence to the payer's document: the same positions in every
// bank's detail record.
#define QN_CNAB400_TITLE                                                                                               \
    {109, 2, K::Num, "OCORRENCIA"}, {111, 10, K::Alpha, "DOCUMENTO"}, {121, 6, K::Date6, "VENCIMENTO"},                \
        {127, 13, K::Money, "VALOR"}, {140, 3, K::Num, "BANCO"}, {143, 5, K::Zeros, ""}, {148, 2, K::Num, "ESPECIE"},  \
        {150, 1, K::Alpha, "ACEITE"}, {151, 6, K::Date6, "EMISSAO"}, {157, 2, K::Num, "INSTRUCAO1"},                   \
        {159, 2, K::Num, "INSTRUCAO2"}, {161, 13, K::Money, "MORA"}, {174, 6, K::Date6, "DATA_DESCONTO"},              \
        {180, 13, K::Money, "DESCONTO"}, {193, 13, K::Zeros, ""}, {206, 13, K::Zeros, ""},                             \
        {219, 2, K::Num, "TIPO_INSC_SACADO"},                                                                          \
    {                                                                                                                  \
        221, 14, K::Num, "CPF_SACADO"                                                                                  \
    }

// SEQUENCIA closes every 400-column remittance record here at 395 to 400, header and trailer
// included, so a table's own fields must end at 394.
#define QN_CNAB400_END                                                                                                 \
    {                                                                                                                  \
        395, 6, K::Num, "SEQUENCIA"                                                                                    \
    }

// 1 + 393 + 6 columns make 400. Each 400-column layout uses it except that of santander400, whose
// trailer also carries a count and a total.
constexpr Field kTrailer400[] = {{1, 1, K::Literal, "9"}, {2, 393, K::Blank, ""}, QN_CNAB400_END};

// What a return detail is read by: the occurrence, its date, the document,
// due date and amounts sit alike in these banks' returns.
#define QN_CNAB400_RETURN                                                                                              \
    {1, 1, K::Alpha, "TIPO"}, {109, 2, K::Num, "OCORRENCIA"}, {111, 6, K::Date6, "DATA_OCORRENCIA"},                   \
        {117, 10, K::Alpha, "DOCUMENTO"}, {147, 6, K::Date6, "VENCIMENTO"}, {153, 13, K::Money, "VALOR"},              \
        {241, 13, K::Money, "DESCONTO"}, {254, 13, K::Money, "RECEBIDO"}, {267, 13, K::Money, "MORA"},                 \
    {                                                                                                                  \
        395, 6, K::Num, "SEQUENCIA"                                                                                    \
    }

// --- Banco do Brasil --------------------------------------------------------

constexpr Field kBbHeader[] = {
    QN_CNAB400_HEADER_START,      {27, 4, K::Num, "AGENCIA"},      {31, 1, K::Alpha, "AGENCIA_DV"},
    {32, 8, K::Num, "CONTA"},     {40, 1, K::Alpha, "CONTA_DV"},   {41, 6, K::Zeros, ""},
    QN_CNAB400_HEADER_BANK,       {101, 7, K::Num, "SEQ_REMESSA"}, {108, 22, K::Blank, ""},
    {130, 7, K::Num, "CONVENIO"}, {137, 258, K::Blank, ""},        QN_CNAB400_END,
};

// Picks up at 235, right after the title block ends at 234, and already contains the sequence
// field, so the detail tables end with it.
#define QN_BB_PAYER                                                                                                    \
    {235, 37, K::Alpha, "NOME_SACADO"}, {272, 3, K::Blank, ""}, {275, 40, K::Alpha, "ENDERECO"},                       \
        {315, 12, K::Alpha, "BAIRRO"}, {327, 8, K::Num, "CEP"}, {335, 15, K::Alpha, "CIDADE"},                         \
        {350, 2, K::Alpha, "UF"}, {352, 40, K::Blank, ""}, {392, 2, K::Num, "DIAS_PROTESTO"}, {394, 1, K::Blank, ""},  \
        QN_CNAB400_END

// Agreements of 7 digits: record kind 7, our number of 17 digits.
constexpr Field kBbDetail7[] = {
    {1, 1, K::Literal, "7"},
    {2, 2, K::Num, "TIPO_INSCRICAO"},
    {4, 14, K::Num, "CNPJ"},
    {18, 4, K::Num, "AGENCIA"},
    {22, 1, K::Alpha, "AGENCIA_DV"},
    {23, 8, K::Num, "CONTA"},
    {31, 1, K::Alpha, "CONTA_DV"},
    {32, 7, K::Num, "CONVENIO"},
    {39, 25, K::Alpha, "CONTROLE"},
    {64, 17, K::Num, "NOSSO_NUMERO"},
    {81, 4, K::Zeros, ""},
    {85, 7, K::Blank, ""},
    {92, 3, K::Num, "VARIACAO"},
    {95, 7, K::Zeros, ""},
    {102, 5, K::Blank, ""},
    {107, 2, K::Num, "CARTEIRA"},
    QN_CNAB400_TITLE,
    QN_BB_PAYER,
};

// Agreements of 4 or 6 digits: record kind 1, our number of 11 digits and its digit.
constexpr Field kBbDetail1[] = {
    {1, 1, K::Literal, "1"},
    {2, 2, K::Num, "TIPO_INSCRICAO"},
    {4, 14, K::Num, "CNPJ"},
    {18, 4, K::Num, "AGENCIA"},
    {22, 1, K::Alpha, "AGENCIA_DV"},
    {23, 8, K::Num, "CONTA"},
    {31, 1, K::Alpha, "CONTA_DV"},
    {32, 6, K::Num, "CONVENIO"},
    {38, 25, K::Alpha, "CONTROLE"},
    {63, 11, K::Num, "NOSSO_NUMERO"},
    {74, 1, K::Alpha, "NN_DV"},
    {75, 4, K::Zeros, ""},
    {79, 7, K::Blank, ""},
    {86, 3, K::Num, "VARIACAO"},
    {89, 6, K::Zeros, ""},
    {95, 1, K::Blank, ""},
    {96, 6, K::Zeros, ""},
    {102, 5, K::Blank, ""},
    {107, 2, K::Num, "CARTEIRA"},
    QN_CNAB400_TITLE,
    QN_BB_PAYER,
};

// Return tables name just the fields that are read, so they have gaps and need not follow column
// order: 39 comes after 395 here. CONTROLE and the our number sit where kBbDetail7 writes them.
constexpr Field kBbReturn7[] = {QN_CNAB400_RETURN, {39, 25, K::Alpha, "CONTROLE"}, {64, 17, K::Num, "NOSSO_NUMERO"}};
// One column earlier than in kBbReturn7, because the agreement takes 6 columns in kBbDetail1
// instead of 7. NN_DV at 74 is not read, so the number comes back without its digit.
constexpr Field kBbReturn1[] = {QN_CNAB400_RETURN, {38, 25, K::Alpha, "CONTROLE"}, {63, 11, K::Num, "NOSSO_NUMERO"}};

std::optional<Cnab400Layout> bb400(const Beneficiary& b)
{
    // Counts digits alone, so "1.234.567" is also an agreement of 7. Detail and return table must
    // be chosen together: read with the other pair, the our number would start one column off and
    // have another length.
    if (digitsOf(b.convenio).size() == 7)
        return Cnab400Layout{kBbHeader, kBbDetail7, kTrailer400, kBbReturn7, u'7'};
    // Any other length lands here, an empty agreement included. The closing u'1' repeats the
    // literal that opens kBbDetail1, as u'7' does for kBbDetail7.
    return Cnab400Layout{kBbHeader, kBbDetail1, kTrailer400, kBbReturn1, u'1'};
}

// --- Bradesco ---------------------------------------------------------------

constexpr Field kBradescoHeader[] = {
    QN_CNAB400_HEADER_START,    {27, 20, K::Num, "CODIGO_EMPRESA"}, QN_CNAB400_HEADER_BANK,   {101, 8, K::Blank, ""},
    {109, 2, K::Literal, "MX"}, {111, 7, K::Num, "SEQ_REMESSA"},    {118, 277, K::Blank, ""}, QN_CNAB400_END,
};

// No field here takes BAIRRO, CIDADE, UF or DIAS_PROTESTO: 315 to 326 and 335 to 394 go out blank.
// The protest days travel in INSTRUCAO2 instead, where bradescoValues puts them.
constexpr Field kBradescoDetail[] = {
    {1, 1, K::Literal, "1"},
    {2, 20, K::Zeros, ""},
    {22, 3, K::Num, "CARTEIRA"},
    {25, 5, K::Num, "AGENCIA"},
    {30, 7, K::Num, "CONTA"},
    {37, 1, K::Alpha, "CONTA_DV"},
    {38, 25, K::Alpha, "CONTROLE"},
    {63, 3, K::Zeros, ""},
    {66, 1, K::Num, "MULTA_FLAG"},
    {67, 4, K::Num, "MULTA_PERC"},
    {71, 11, K::Num, "NOSSO_NUMERO"},
    {82, 1, K::Alpha, "NN_DV"},
    {83, 10, K::Zeros, ""},
    {93, 1, K::Literal, "2"},
    {94, 1, K::Literal, "N"},
    {95, 11, K::Blank, ""},
    {106, 1, K::Literal, "2"},
    {107, 2, K::Blank, ""},
    QN_CNAB400_TITLE,
    {235, 40, K::Alpha, "NOME_SACADO"},
    {275, 40, K::Alpha, "ENDERECO"},
    {315, 12, K::Blank, ""},
    {327, 8, K::Num, "CEP"},
    {335, 60, K::Blank, ""},
    QN_CNAB400_END,
};

// Reads the 11 digits from 71 to 81 and stops before NN_DV at 82, so the check digit is not part
// of the value.
constexpr Field kBradescoReturn[] = {
    QN_CNAB400_RETURN, {38, 25, K::Alpha, "CONTROLE"}, {71, 11, K::Num, "NOSSO_NUMERO"}};

// The account does not matter here; the parameter keeps the signature that bankFiles stores for
// each bank.
std::optional<Cnab400Layout> bradesco400(const Beneficiary&)
{
    return Cnab400Layout{kBradescoHeader, kBradescoDetail, kTrailer400, kBradescoReturn, u'1'};
}

// --- Itaú -------------------------------------------------------------------

constexpr Field kItauHeader[] = {
    QN_CNAB400_HEADER_START,  {27, 4, K::Num, "AGENCIA"},   {31, 2, K::Zeros, ""},
    {33, 5, K::Num, "CONTA"}, {38, 1, K::Num, "CONTA_DAC"}, {39, 8, K::Blank, ""},
    QN_CNAB400_HEADER_BANK,   {101, 294, K::Blank, ""},     QN_CNAB400_END,
};

// CONTA_DAC at 29 is computed by itauValues, not taken from the account. The our number has 8
// columns and goes without a check digit. DATA_MORA appears in no other 400-column detail here.
constexpr Field kItauDetail[] = {
    {1, 1, K::Literal, "1"},
    {2, 2, K::Num, "TIPO_INSCRICAO"},
    {4, 14, K::Num, "CNPJ"},
    {18, 4, K::Num, "AGENCIA"},
    {22, 2, K::Zeros, ""},
    {24, 5, K::Num, "CONTA"},
    {29, 1, K::Num, "CONTA_DAC"},
    {30, 4, K::Blank, ""},
    {34, 4, K::Zeros, ""},
    {38, 25, K::Alpha, "CONTROLE"},
    {63, 8, K::Num, "NOSSO_NUMERO"},
    {71, 13, K::Zeros, ""},
    {84, 3, K::Num, "CARTEIRA"},
    {87, 21, K::Blank, ""},
    {108, 1, K::Literal, "I"},
    QN_CNAB400_TITLE,
    {235, 30, K::Alpha, "NOME_SACADO"},
    {265, 10, K::Blank, ""},
    {275, 40, K::Alpha, "ENDERECO"},
    {315, 12, K::Alpha, "BAIRRO"},
    {327, 8, K::Num, "CEP"},
    {335, 15, K::Alpha, "CIDADE"},
    {350, 2, K::Alpha, "UF"},
    {352, 34, K::Blank, ""},
    {386, 6, K::Date6, "DATA_MORA"},
    {392, 2, K::Num, "DIAS_PROTESTO"},
    {394, 1, K::Blank, ""},
    QN_CNAB400_END,
};

// Reads the same columns that kItauDetail writes for both fields, so moving CONTROLE or the number
// there means moving it here as well.
constexpr Field kItauReturn[] = {QN_CNAB400_RETURN, {38, 25, K::Alpha, "CONTROLE"}, {63, 8, K::Num, "NOSSO_NUMERO"}};

std::optional<Cnab400Layout> itau400(const Beneficiary&)
{
    return Cnab400Layout{kItauHeader, kItauDetail, kTrailer400, kItauReturn, u'1'};
}

// --- HSBC (registered wallet CSB) ----------------------------------------------

constexpr Field kHsbcHeader[] = {
    QN_CNAB400_HEADER_START,
    {27, 1, K::Zeros, ""},
    {28, 4, K::Num, "AGENCIA"},
    {32, 2, K::Literal, "55"},
    {34, 11, K::Num, "AGENCIA_CONTA"},
    {45, 2, K::Blank, ""},
    QN_CNAB400_HEADER_BANK,
    {101, 5, K::Literal, "01600"},
    {106, 3, K::Literal, "BPI"},
    {109, 2, K::Blank, ""},
    {111, 7, K::Literal, "LANCV08"},
    {118, 277, K::Blank, ""},
    QN_CNAB400_END,
};

// AGENCIA_CONTA packs 4 agency and 7 account digits into 25 to 35. The address gets 38 columns,
// with 313 and 314 blank, where the other banks' details give it 40.
constexpr Field kHsbcDetail[] = {
    {1, 1, K::Literal, "1"},
    {2, 2, K::Num, "TIPO_INSCRICAO"},
    {4, 14, K::Num, "CNPJ"},
    {18, 1, K::Zeros, ""},
    {19, 4, K::Num, "AGENCIA"},
    {23, 2, K::Literal, "55"},
    {25, 11, K::Num, "AGENCIA_CONTA"},
    {36, 2, K::Blank, ""},
    {38, 25, K::Alpha, "CONTROLE"},
    {63, 11, K::Num, "NN_COM_DV"},
    {74, 34, K::Zeros, ""},
    {108, 1, K::Literal, "1"},
    QN_CNAB400_TITLE,
    {235, 40, K::Alpha, "NOME_SACADO"},
    {275, 38, K::Alpha, "ENDERECO"},
    {313, 2, K::Blank, ""},
    {315, 12, K::Alpha, "BAIRRO"},
    {327, 8, K::Num, "CEP"},
    {335, 15, K::Alpha, "CIDADE"},
    {350, 2, K::Alpha, "UF"},
    {352, 40, K::Blank, ""},
    {392, 2, K::Num, "DIAS_PROTESTO"},
    {394, 1, K::Literal, "9"},
    QN_CNAB400_END,
};

// Ten columns where the detail has eleven: kHsbcDetail sends NN_COM_DV, number and check digit
// together, and the digit in column 73 is left out here.
constexpr Field kHsbcReturn[] = {QN_CNAB400_RETURN, {38, 25, K::Alpha, "CONTROLE"}, {63, 10, K::Num, "NOSSO_NUMERO"}};

std::optional<Cnab400Layout> hsbc400(const Beneficiary& b)
{
    // Trimmed and in capitals, so " cnr " is refused as well. This throws, with the reason for the
    // user, where none400 returns nullopt; a caller must be ready for either outcome.
    if (b.carteira.trimmed().toUpper() == QStringLiteral("CNR"))
        throw Error(QStringLiteral("A carteira CNR do HSBC é de cobrança sem registro: não tem arquivo de remessa "
                                   "nem de retorno."));
    return Cnab400Layout{kHsbcHeader, kHsbcDetail, kTrailer400, kHsbcReturn, u'1'};
}

// --- Santander --------------------------------------------------------------

constexpr Field kSantanderHeader[] = {
    QN_CNAB400_HEADER_START,  {27, 20, K::Num, "CODIGO_TRANSMISSAO"},
    QN_CNAB400_HEADER_BANK,   {101, 16, K::Zeros, ""},
    {117, 275, K::Blank, ""}, {392, 3, K::Zeros, ""},
    QN_CNAB400_END,
};

// CONTA is written twice from the same key, into 22 to 29 and 30 to 37. CARTEIRA is a single
// column, so it needs the one-digit code of santanderValues and not the three-digit wallet.
constexpr Field kSantanderDetail[] = {
    {1, 1, K::Literal, "1"},
    {2, 2, K::Num, "TIPO_INSCRICAO"},
    {4, 14, K::Num, "CNPJ"},
    {18, 4, K::Num, "AGENCIA"},
    {22, 8, K::Num, "CONTA"},
    {30, 8, K::Num, "CONTA"},
    {38, 25, K::Alpha, "CONTROLE"},
    {63, 8, K::Num, "NN_COM_DV"},
    {71, 6, K::Zeros, ""},
    {77, 1, K::Blank, ""},
    {78, 1, K::Num, "MULTA_FLAG"},
    {79, 4, K::Num, "MULTA_PERC"},
    {83, 15, K::Zeros, ""},
    {98, 4, K::Blank, ""},
    {102, 6, K::Date6, "DATA_MULTA"},
    {108, 1, K::Num, "CARTEIRA"},
    QN_CNAB400_TITLE,
    {235, 40, K::Alpha, "NOME_SACADO"},
    {275, 40, K::Alpha, "ENDERECO"},
    {315, 12, K::Alpha, "BAIRRO"},
    {327, 8, K::Num, "CEP"},
    {335, 15, K::Alpha, "CIDADE"},
    {350, 2, K::Alpha, "UF"},
    {352, 31, K::Blank, ""},
    {383, 1, K::Literal, "I"},
    {384, 2, K::Zeros, ""},
    {386, 6, K::Blank, ""},
    {392, 2, K::Num, "DIAS_PROTESTO"},
    {394, 1, K::Blank, ""},
    QN_CNAB400_END,
};

// Count at 2 to 7 and total at 8 to 20: both must be known before this last record is written.
constexpr Field kSantanderTrailer[] = {
    {1, 1, K::Literal, "9"}, {2, 6, K::Num, "QTD_REGISTROS"}, {8, 13, K::Money, "VALOR_TOTAL"}, {21, 374, K::Zeros, ""},
    QN_CNAB400_END,
};

// Seven columns, 63 to 69. The detail fills an eighth at 70 with the check digit, which stays
// unread.
constexpr Field kSantanderReturn[] = {
    QN_CNAB400_RETURN, {38, 25, K::Alpha, "CONTROLE"}, {63, 7, K::Num, "NOSSO_NUMERO"}};

std::optional<Cnab400Layout> santander400(const Beneficiary&)
{
    return Cnab400Layout{kSantanderHeader, kSantanderDetail, kSantanderTrailer, kSantanderReturn, u'1'};
}

// For a bank without a 400-column file: an empty result, not an exception, tells the caller that
// the format does not exist for it.
std::optional<Cnab400Layout> none400(const Beneficiary&)
{
    return std::nullopt;
}

// --- CNAB 240 (FEBRABAN) --------------------------------------------------------

#define QN_CNAB240_SEGMENT(letter)                                                                                     \
    {1, 3, K::Num, "BANCO"}, {4, 4, K::Literal, "0001"}, {8, 1, K::Literal, "3"}, {9, 5, K::Num, "REG_LOTE"},          \
        {14, 1, K::Literal, letter}, {15, 1, K::Blank, ""},                                                            \
    {                                                                                                                  \
        16, 2, K::Num, "OCORRENCIA"                                                                                    \
    }

// Twenty columns from `at`: 5 + 1 + 12 + 1 + 1. With at = 53 it covers 53 to 72, so the next field
// of k240FileHeader starts at 73. CONTA_240 has a key of its own because the field is 12 wide and
// caixaValues puts something other than the account in it.
#define QN_CNAB240_ACCOUNT(at)                                                                                         \
    {at, 5, K::Num, "AGENCIA"}, {at + 5, 1, K::Alpha, "AGENCIA_DV"}, {at + 6, 12, K::Num, "CONTA_240"},                \
        {at + 18, 1, K::Alpha, "CONTA_DV"},                                                                            \
    {                                                                                                                  \
        at + 19, 1, K::Blank, ""                                                                                       \
    }

// The 240-column remittance records cover 1 to 240 without a gap, so a changed length means moving
// every field after it. TIPO_INSCRICAO1 is a separate key because this code has one column here
// and TIPO_INSCRICAO has two in the 400-column details.
constexpr Field k240FileHeader[] = {
    {1, 3, K::Num, "BANCO"},
    {4, 4, K::Zeros, ""},
    {8, 1, K::Literal, "0"},
    {9, 9, K::Blank, ""},
    {18, 1, K::Num, "TIPO_INSCRICAO1"},
    {19, 14, K::Num, "CNPJ"},
    {33, 20, K::Alpha, "CONVENIO_240"},
    QN_CNAB240_ACCOUNT(53),
    {73, 30, K::Alpha, "NOME_EMPRESA"},
    {103, 30, K::Alpha, "NOME_BANCO"},
    {133, 10, K::Blank, ""},
    {143, 1, K::Literal, "1"},
    {144, 8, K::Date8, "DATA"},
    {152, 6, K::Num, "HORA"},
    {158, 6, K::Num, "SEQ_REMESSA"},
    {164, 3, K::Num, "VERSAO_ARQUIVO"},
    {167, 5, K::Literal, "01600"},
    {172, 69, K::Blank, ""},
};

// CNPJ takes 15 columns here against 14 in k240FileHeader, which moves CONVENIO_240 to 34 and the
// account block to 54. SEQ_REMESSA is wider too, 8 columns instead of 6.
constexpr Field k240LotHeader[] = {
    {1, 3, K::Num, "BANCO"},
    {4, 4, K::Literal, "0001"},
    {8, 1, K::Literal, "1"},
    {9, 1, K::Literal, "R"},
    {10, 2, K::Literal, "01"},
    {12, 2, K::Blank, ""},
    {14, 3, K::Num, "VERSAO_LOTE"},
    {17, 1, K::Blank, ""},
    {18, 1, K::Num, "TIPO_INSCRICAO1"},
    {19, 15, K::Num, "CNPJ"},
    {34, 20, K::Alpha, "CONVENIO_240"},
    QN_CNAB240_ACCOUNT(54),
    {74, 30, K::Alpha, "NOME_EMPRESA"},
    {104, 80, K::Blank, ""},
    {184, 8, K::Num, "SEQ_REMESSA"},
    {192, 8, K::Date8, "DATA"},
    {200, 8, K::Zeros, ""},
    {208, 33, K::Blank, ""},
};

// NN_240 takes what the bank's composing function returns, and k240ReturnT reads the same columns,
// 38 to 57. CODIGO_MORA, CODIGO_DESCONTO and CODIGO_PROTESTO each precede the date, amount or days
// they qualify, so a code and its values must be set in step.
constexpr Field k240SegmentP[] = {
    QN_CNAB240_SEGMENT("P"),
    QN_CNAB240_ACCOUNT(18),
    {38, 20, K::Alpha, "NN_240"},
    {58, 1, K::Literal, "1"},
    {59, 1, K::Literal, "1"},
    {60, 1, K::Literal, "1"},
    {61, 1, K::Literal, "2"},
    {62, 1, K::Literal, "2"},
    {63, 15, K::Alpha, "DOCUMENTO"},
    {78, 8, K::Date8, "VENCIMENTO"},
    {86, 15, K::Money, "VALOR"},
    {101, 5, K::Zeros, ""},
    {106, 1, K::Blank, ""},
    {107, 2, K::Num, "ESPECIE_240"},
    {109, 1, K::Alpha, "ACEITE"},
    {110, 8, K::Date8, "EMISSAO"},
    {118, 1, K::Num, "CODIGO_MORA"},
    {119, 8, K::Date8, "DATA_MORA"},
    {127, 15, K::Money, "MORA"},
    {142, 1, K::Num, "CODIGO_DESCONTO"},
    {143, 8, K::Date8, "DATA_DESCONTO"},
    {151, 15, K::Money, "DESCONTO"},
    {166, 30, K::Zeros, ""},
    {196, 25, K::Alpha, "CONTROLE"},
    {221, 1, K::Num, "CODIGO_PROTESTO"},
    {222, 2, K::Num, "DIAS_PROTESTO"},
    {224, 4, K::Zeros, ""},
    {228, 2, K::Literal, "09"},
    {230, 10, K::Zeros, ""},
    {240, 1, K::Blank, ""},
};

// Carries the payer of the title that segment P describes. Nothing in it repeats the our number,
// so it must follow its own P record.
constexpr Field k240SegmentQ[] = {
    QN_CNAB240_SEGMENT("Q"),        {18, 1, K::Num, "TIPO_INSC_SACADO1"},
    {19, 15, K::Num, "CPF_SACADO"}, {34, 40, K::Alpha, "NOME_SACADO"},
    {74, 40, K::Alpha, "ENDERECO"}, {114, 15, K::Alpha, "BAIRRO"},
    {129, 8, K::Num, "CEP"},        {137, 15, K::Alpha, "CIDADE"},
    {152, 2, K::Alpha, "UF"},       {154, 16, K::Zeros, ""},
    {170, 40, K::Blank, ""},        {210, 3, K::Zeros, ""},
    {213, 28, K::Blank, ""},
};

// Besides the segment head, only the fine is filled in; the rest is fixed zeros and blanks. Like
// segment Q it has no our number, so its place after the title's P and Q tells whose fine it is.
// MULTA_PERC has 15 columns here against 4 in the 400-column details.
constexpr Field k240SegmentR[] = {
    QN_CNAB240_SEGMENT("R"),         {18, 48, K::Zeros, ""},         {66, 1, K::Num, "CODIGO_MULTA"},
    {67, 8, K::Date8, "DATA_MULTA"}, {75, 15, K::Num, "MULTA_PERC"}, {90, 110, K::Blank, ""},
    {200, 16, K::Zeros, ""},         {216, 1, K::Blank, ""},         {217, 12, K::Zeros, ""},
    {229, 2, K::Blank, ""},          {231, 1, K::Zeros, ""},         {232, 9, K::Blank, ""},
};

// Records and titles are counted apart, since one title takes several records: 10 titles with
// segments P, Q and R make 30 segments. VALOR_TOTAL has 17 columns, two more than the VALOR of a
// single title.
constexpr Field k240LotTrailer[] = {
    {1, 3, K::Num, "BANCO"},           {4, 4, K::Literal, "0001"},
    {8, 1, K::Literal, "5"},           {9, 9, K::Blank, ""},
    {18, 6, K::Num, "QTD_REG_LOTE"},   {24, 6, K::Num, "QTD_TITULOS"},
    {30, 17, K::Money, "VALOR_TOTAL"}, {47, 69, K::Zeros, ""},
    {116, 125, K::Blank, ""},
};

// The lot count is the literal 000001, and the lot header, segments and lot trailer carry the
// literal 0001, so these tables describe a file with a single lot. A second lot would need both
// turned into values.
constexpr Field k240FileTrailer[] = {
    {1, 3, K::Num, "BANCO"},       {4, 4, K::Literal, "9999"},       {8, 1, K::Literal, "9"}, {9, 9, K::Blank, ""},
    {18, 6, K::Literal, "000001"}, {24, 6, K::Num, "QTD_REGISTROS"}, {30, 6, K::Zeros, ""},   {36, 205, K::Blank, ""},
};

// Positions differ from segment P: DOCUMENTO starts at 59 here and at 63 there, VENCIMENTO at 74
// and at 78. NOSSO_NUMERO is the whole 20 columns, with any wallet or check digit the bank's
// number includes; the bank's Slice function marks the digits within it.
constexpr Field k240ReturnT[] = {
    {9, 5, K::Num, "REG_LOTE"},      {16, 2, K::Num, "OCORRENCIA"},      {38, 20, K::Alpha, "NOSSO_NUMERO"},
    {59, 15, K::Alpha, "DOCUMENTO"}, {74, 8, K::Date8, "VENCIMENTO"},    {82, 15, K::Money, "VALOR"},
    {106, 25, K::Alpha, "CONTROLE"}, {149, 40, K::Alpha, "NOME_SACADO"},
};

// Holds the amounts and the date of the occurrence but neither our number nor document, so it has
// to be paired with the T record of the same title.
constexpr Field k240ReturnU[] = {
    {9, 5, K::Num, "REG_LOTE"},     {16, 2, K::Num, "OCORRENCIA"},  {18, 15, K::Money, "MORA"},
    {33, 15, K::Money, "DESCONTO"}, {78, 15, K::Money, "RECEBIDO"}, {138, 8, K::Date8, "DATA_OCORRENCIA"},
};

// Reads the count from 24 to 29, where k240FileTrailer writes it.
constexpr Field k240ReturnFileTrailer[] = {{24, 6, K::Num, "QTD_REGISTROS"}};

// --- what each bank puts in its own fields ----------------------------------------

QString agenciaDigits(const Beneficiary& b)
{
    // Holds the agency alone: "12" becomes "0012", while "1234-5", typed with a check digit, has
    // five digits and throws.
    return zeroFilled(b.agencia, 4, QStringLiteral("A agência"));
}

void bbValues(const Beneficiary& b, Values& v)
{
    // 9 + 4 + 2 + 3 = 18 characters for a field of 20. Agreement 1234567, wallet 17 and variation
    // 19 give "001234567", "0014", "17" and "019" in a row. A part with too many digits throws,
    // since it would push those after it out of place.
    v[QStringLiteral("CONVENIO_240")] = zeroFilled(b.convenio, 9, QStringLiteral("O convênio")) + QStringLiteral("0014")
        + zeroFilled(b.carteira, 2, QStringLiteral("A carteira"))
        + zeroFilled(b.modalidade, 3, QStringLiteral("A variação"));
    // Punctuation goes, so "12.345" is stored as "12345"; the zeros to fill 12 columns are not
    // added here.
    v[QStringLiteral("CONTA_240")] = digitsOf(b.conta);
}

// Bradesco takes the protest as an instruction (06) and its days.
void bradescoValues(const Beneficiary& b, Values& v)
{
    v[QStringLiteral("CODIGO_EMPRESA")] = digitsOf(b.codigoCedente);
    // The last two digits are kept, so "009" and "09" both give "09" for the 3-column field.
    v[QStringLiteral("CARTEIRA")] = digitsOf(b.carteira).right(2);
    // Reads what the caller has already put in the map; a missing key gives 0 and leaves both
    // instructions as they were. With 5 days, INSTRUCAO1 becomes 06 and INSTRUCAO2 becomes 5.
    const int protestDays = v.value(QStringLiteral("DIAS_PROTESTO")).toInt();
    if (protestDays > 0) {
        v[QStringLiteral("INSTRUCAO1")] = QStringLiteral("06");
        v[QStringLiteral("INSTRUCAO2")] = QString::number(protestDays);
    }
}

// Itaú's account digit is the modulo 10 of agency and account.
void itauValues(const Beneficiary& b, Values& v)
{
    // Agency 1234 and account 56789 give "123456789", whose weighted sum is 43, so the digit is 7.
    // An account of more than five digits throws, and so does one typed with its digit: "56789-7"
    // has six.
    const QString dac = QString::number(modulo10(agenciaDigits(b) + zeroFilled(b.conta, 5, QStringLiteral("A conta"))));
    // Two keys get the digit because the 400-column tables use CONTA_DAC and the 240-column
    // account block uses CONTA_DV. A CONTA_DV set earlier is replaced by the computed one.
    v[QStringLiteral("CONTA_DAC")] = dac;
    v[QStringLiteral("CONTA_DV")] = dac;
    // Overrides any agreement set before, so the field of 20 columns has no text.
    v[QStringLiteral("CONVENIO_240")] = QString();
}

void hsbcValues(const Beneficiary& b, Values& v)
{
    // 4 + 7 digits fill the 11 columns exactly: agency 123 and account 45678 give "01230045678".
    v[QStringLiteral("AGENCIA_CONTA")] = agenciaDigits(b) + zeroFilled(b.conta, 7, QStringLiteral("A conta"));
}

void caixaValues(const Beneficiary& b, Values& v)
{
    v[QStringLiteral("CONVENIO_240")] = QString(20, u'0');
    // The account field carries the beneficiary code, not the account: 6 digits and 6 zeros make
    // 12, so code 12345 gives "012345000000". The last zeros are written out because filling on
    // the left would move the code to the far end of the field.
    v[QStringLiteral("CONTA_240")] =
        zeroFilled(b.codigoCedente, 6, QStringLiteral("O código do beneficiário")) + QStringLiteral("000000");
}

// The Santander wallet as a detail codes it: 101 quick registered (5), 102
// not registered (4), 201 pledged (6); the transmission code is the agency and
// the beneficiary code.
void santanderValues(const Beneficiary& b, Values& v)
{
    const QString wallet = b.carteira.trimmed();
    // Any wallet other than 102 and 201 gets 5, an empty one included. The trimmed text is
    // compared as it stands, so "0102" does not count as 102.
    v[QStringLiteral("CARTEIRA")] = wallet == QStringLiteral("102") ? QStringLiteral("4")
        : wallet == QStringLiteral("201")                           ? QStringLiteral("6")
                                                                    : QStringLiteral("5");
    // 4 + 16 = 20 digits, the width of CODIGO_TRANSMISSAO in the header: agency 1234 with code 567
    // gives "1234", thirteen zeros and "567".
    v[QStringLiteral("CODIGO_TRANSMISSAO")] =
        agenciaDigits(b) + zeroFilled(b.codigoCedente, 16, QStringLiteral("O código do beneficiário"));
    // This bank's detail takes 4 where the map says 2; other flags stay as they are.
    if (v.value(QStringLiteral("MULTA_FLAG")).toString() == QStringLiteral("2"))
        v[QStringLiteral("MULTA_FLAG")] = QStringLiteral("4");
}

QString bbOurNumber240(const Beneficiary&, const OurNumber& n)
{
    // The digit goes last so that bbDigits240 can cut the number from position 0; an empty check
    // digit adds nothing.
    return n.digits + n.checkDigit;
}

Slice bbDigits240(const Beneficiary& b)
{
    // Start and length within the composed number, leaving out a check digit after it. The test
    // for 7 digits is the one bb400 uses to pick the detail table, so the two must change
    // together.
    return {0, digitsOf(b.convenio).size() == 7 ? 17 : 11};
}

QString itauOurNumber240(const Beneficiary& b, const OurNumber& n)
{
    // 3 + 8 + 1 characters: wallet 109, number 12345678 and, say, digit 5 give "109123456785".
    return zeroFilled(b.carteira, 3, QStringLiteral("A carteira")) + n.digits + n.checkDigit;
}

Slice itauDigits240(const Beneficiary&)
{
    // Skips the wallet that itauOurNumber240 puts in front: "109123456785" is cut to "12345678".
    return {3, 8};
}

QString caixaOurNumber240(const Beneficiary&, const OurNumber& n)
{
    // The check digit is not sent, so the number starts at position 0 and nothing has to be cut
    // off after its 17 digits.
    return n.digits;
}

Slice caixaDigits240(const Beneficiary&)
{
    return {0, 17};
}

// Does nothing, but lets the values function be called for any entry without a null test.
void noValues(const Beneficiary&, Values&) {}

} // namespace

// Built on first use and kept for the life of the program, so the reference may be held. Banks
// differ through their values and version strings, not through tables of their own.
const Cnab240Layout& cnab240()
{
    static const Cnab240Layout layout{k240FileHeader, k240LotHeader,        k240SegmentP,    k240SegmentQ,
                                      k240SegmentR,   k240LotTrailer,       k240FileTrailer, k240ReturnT,
                                      k240ReturnU,    k240ReturnFileTrailer};
    return layout;
}

const BankFiles& bankFiles(Bank bank)
{
    // Rows are matched on the bank, so their order is free. Where the third column is false, the
    // version strings are empty and the last two functions are null: a caller must look at that
    // flag before composing or cutting a 240-column our number.
    static const BankFiles table[] = {
        {Bank::BancoDoBrasil, bb400, true, "084", "043", bbValues, bbOurNumber240, bbDigits240},
        {Bank::Bradesco, bradesco400, false, "", "", bradescoValues, nullptr, nullptr},
        {Bank::Itau, itau400, true, "040", "030", itauValues, itauOurNumber240, itauDigits240},
        {Bank::Hsbc, hsbc400, false, "", "", hsbcValues, nullptr, nullptr},
        {Bank::Caixa, none400, true, "101", "060", caixaValues, caixaOurNumber240, caixaDigits240},
        {Bank::Santander, santander400, false, "", "", santanderValues, nullptr, nullptr},
    };
    for (const BankFiles& files : table)
        if (files.bank == bank)
            return files;
    static const BankFiles none{bank, none400, false, "", "", noValues, nullptr, nullptr};
    return none;
}

// In the 400 layout four occurrences share 31: granting and cancelling a discount, waiving
// interest, and changing the payer's name or address. A code from there cannot be turned back into
// a single occurrence.
QString occurrenceCode(Layout layout, Occurrence occurrence)
{
    const bool c240 = layout == Layout::Cnab240;
    // There is no default, so a compiler can warn about an enumerator without a case. A value that
    // matches none reaches the last return and goes out as a registration, 01.
    switch (occurrence) {
    case Occurrence::Registro:
        return QStringLiteral("01");
    case Occurrence::Baixa:
        return QStringLiteral("02");
    case Occurrence::ConcederAbatimento:
        return QStringLiteral("04");
    case Occurrence::CancelarAbatimento:
        return QStringLiteral("05");
    case Occurrence::AlterarVencimento:
        return QStringLiteral("06");
    case Occurrence::ConcederDesconto:
        return c240 ? QStringLiteral("07") : QStringLiteral("31");
    case Occurrence::CancelarDesconto:
        return c240 ? QStringLiteral("08") : QStringLiteral("31");
    case Occurrence::Protestar:
        return QStringLiteral("09");
    case Occurrence::CancelarInstrucaoProtesto:
        return c240 ? QStringLiteral("11") : QStringLiteral("18");
    case Occurrence::DispensarJuros:
        return c240 ? QStringLiteral("13") : QStringLiteral("31");
    case Occurrence::AlterarNomeEnderecoSacado:
        return c240 ? QStringLiteral("23") : QStringLiteral("31");
    }
    return QStringLiteral("01");
}

// For codes coming back from the bank, a different list from that of occurrenceCode: 02 is a
// confirmed entry here and a write-off there, 06 a payment here and a new due date there.
QString occurrenceText(const QString& code)
{
    static const QHash<QString, QString> texts = {
        {QStringLiteral("02"), QStringLiteral("Entrada Confirmada")},
        {QStringLiteral("03"), QStringLiteral("Entrada Rejeitada")},
        {QStringLiteral("06"), QStringLiteral("Liquidação Normal")},
        {QStringLiteral("07"), QStringLiteral("Confirmação de Desconto")},
        {QStringLiteral("08"), QStringLiteral("Cancelamento de Desconto")},
        {QStringLiteral("09"), QStringLiteral("Baixado Automaticamente")},
        {QStringLiteral("10"), QStringLiteral("Baixado conforme Instruções")},
        {QStringLiteral("12"), QStringLiteral("Abatimento Concedido")},
        {QStringLiteral("13"), QStringLiteral("Abatimento Cancelado")},
        {QStringLiteral("14"), QStringLiteral("Vencimento Alterado")},
        {QStringLiteral("15"), QStringLiteral("Liquidação em Cartório")},
        {QStringLiteral("17"), QStringLiteral("Liquidação após Baixa")},
        {QStringLiteral("19"), QStringLiteral("Confirmação de Instrução de Protesto")},
        {QStringLiteral("20"), QStringLiteral("Confirmação de Sustação de Protesto")},
        {QStringLiteral("23"), QStringLiteral("Entrada do Título em Cartório")},
        {QStringLiteral("24"), QStringLiteral("Entrada Rejeitada por CEP Irregular")},
        {QStringLiteral("25"), QStringLiteral("Protestado e Baixado")},
        {QStringLiteral("26"), QStringLiteral("Instrução Rejeitada")},
        {QStringLiteral("27"), QStringLiteral("Baixa Rejeitada")},
        {QStringLiteral("28"), QStringLiteral("Débito de Tarifas/Custas")},
        {QStringLiteral("30"), QStringLiteral("Alteração de Dados Rejeitada")},
    };
    // An unlisted code still yields a text, such as "Ocorrência 99". The match is on the exact
    // string, so "6" does not find "06".
    return texts.value(code, QStringLiteral("Ocorrência %1").arg(code));
}

// The same code means different kinds in the two layouts: 02 is DM in the 240 layout and NP in the
// 400 one, 12 is NP and DS. A code therefore says nothing without its layout.
QString especieCode(Layout layout, const QString& especie)
{
    const QString kind = especie.trimmed().toUpper();
    const bool c240 = layout == Layout::Cnab240;
    if (kind == QStringLiteral("DM"))
        return c240 ? QStringLiteral("02") : QStringLiteral("01");
    if (kind == QStringLiteral("NP"))
        return c240 ? QStringLiteral("12") : QStringLiteral("02");
    if (kind == QStringLiteral("RC"))
        return c240 ? QStringLiteral("17") : QStringLiteral("05");
    if (kind == QStringLiteral("DS"))
        return c240 ? QStringLiteral("04") : QStringLiteral("12");
    // Kinds not listed, and an empty one, get 99 in either layout.
    return QStringLiteral("99");
}

} // namespace slip::cnab
