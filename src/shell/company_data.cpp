/*
 * Fills one program-wide object with the shop's row and card list, and passes change notices to
 * subscribers. Loading does not notify by itself; whoever changes the data calls notifyChanged
 * afterwards.
 */
#include "shell/company_data.h"

#include "data/unt_mod.h"

namespace shell {

void CompanyData::load(TDM& dm)
{
    if (!dm.CONEX.isOpen())
        return;
    db::ClientDataSet& loja = *dm.CDS_LOJA;
    // Closed first so that open fetches the row again instead of keeping an already open result.
    loja.close();
    loja.open();
    loja.first();
    takeFrom(loja);
    loja.close();
}

void CompanyData::takeFrom(const db::ClientDataSet& loja)
{
    const auto text = [&loja](const char* name) {
        // A column that is absent, or a dataset without rows, yields empty text instead of a
        // failure.
        const db::Field* field = loja.findField(QString::fromLatin1(name));
        return field && !loja.isEmpty() ? field->displayText() : QString();
    };
    nome_fant_emp = text("NOME_FANT_EMP");
    end_emp = text("END_EMP");
    bairro_emp = text("BAIRRO_EMP");
    cidade_uf_emp = text("CIDADE_EMP") + QStringLiteral("/") + text("UF_EMP");
    fone_emp = text("FONE1_EMP");
    cnpj_emp = text("CNPJ_EMP");
    cep_emp = text("CEP_EMP");
    ie_emp = text("INSC_EST_EMP");
    razao_emp = text("NOME_RAZAO_EMP");
    loaded = !loja.isEmpty();
    // Without a row, the interest type and rate keep their previous values.
    if (loaded) {
        tipo_jur = loja.fieldByName(QStringLiteral("TIPO_JUR"))->asInteger();
        tx_juros = loja.fieldByName(QStringLiteral("TX_JUROS"))->asFloat();
    }
}

base::Subscription CompanyData::subscribeChanges(std::function<void()> listener)
{
    const int id = nextListener_++;
    listeners_.emplace(id, std::move(listener));
    // The removal callback captures this, so it must not run after the object is gone.
    return base::Subscription([this, id] { listeners_.erase(id); });
}

void CompanyData::notifyChanged()
{
    // Iterates over a copy, so a listener may subscribe or unsubscribe during the round; one
    // removed meanwhile is still called this time.
    const auto listeners = listeners_;
    for (const auto& [id, listener] : listeners)
        listener();
}

void CompanyData::loadCards(TDM& dm)
{
    if (!dm.CONEX.isOpen())
        return;
    db::ClientDataSet& pesq = *dm.CDS_PESQG;
    pesq.close();
    pesq.setCommandText(QStringLiteral("SELECT AUTCOD_CART,NOME_CART FROM CARTOES"));
    pesq.open();
    // Only as many cards as the table holds; later rows are not stored.
    size_t number = 0;
    // Stops at the array's 25 entries. With fewer rows, the remaining entries keep what they held.
    for (pesq.first(); !pesq.eof() && number < cartoes.size(); pesq.next(), ++number) {
        cartoes[number].codigo = pesq.fieldByName(QStringLiteral("AUTCOD_CART"))->asString();
        cartoes[number].nome = pesq.fieldByName(QStringLiteral("NOME_CART"))->asString();
    }
    pesq.close();
}

CompanyData& company()
{
    static CompanyData instance;
    return instance;
}

} // namespace shell
