/*
 * Copies settings from config.ini into the fields of one shared object, and reads or writes single
 * keys straight in the file. The two ways are separate: write() does not touch the loaded fields,
 * which keep their values until load() runs again. The first settings() call only builds the
 * object with its defaults, so load() has to run before the fields reflect the file.
 */
#include "shell/system_settings.h"

#include "data/config_ini.h"
#include "platform/base/ini_file.h"

namespace shell {

void SystemSettings::load()
{
    using namespace data::cfg;
    const base::IniFile ini(data::configIniPath());
    const auto number = [&ini](const Key& key) { return data::cfg::readInt(ini, key); };
    const auto text = [&ini](const Key& key) { return data::cfg::read(ini, key); };
    limite_sup = number(LIMITE_SUP);
    limite_esq = number(LIMITE_ESQ);
    tam_fonte = number(TAM_FONTE);
    usar_impri = number(USAR_IMPRI);
    impri_vias = number(IMPRI_VIAS);
    impri_end = number(IMPRI_END);
    aviso_apagar = number(AVISO_APAGAR);
    usar_venc = number(USAR_VENC);
    tipo_papel = text(TIPO_PAPEL);
    tipovcheque = text(TIPOVCHEQUE);
    tipovcartao = text(TIPOVCARTAO);
    vd_pesqavap = text(VD_PESQAVAP);
    vd = number(VD);
    est_zero = number(EST_ZERO);
    id_cliente = number(ID_CLIENTE);
    cartao_em_cx = number(CARTAO_EM_CX);
    end_entrega_sempre = number(END_ENTREGA_SEMPRE);
    monitora = number(MON);
    const QString servidor = text(SERVIDOR);
    if (!servidor.isEmpty())
        caminho_servidor = QStringLiteral("\\\\") + servidor + QStringLiteral("\\");
}

QString SystemSettings::readString(const data::cfg::Key& key, const QString& fallback)
{
    return data::cfg::read(base::IniFile(data::configIniPath()), key, fallback);
}

int SystemSettings::readInt(const data::cfg::Key& key, int fallback)
{
    return data::cfg::readInt(base::IniFile(data::configIniPath()), key, fallback);
}

bool SystemSettings::readFlag(const data::cfg::Key& key)
{
    // Only the exact text 1 counts, so values such as 01 or true read as false.
    return readString(key) == QLatin1String("1");
}

bool SystemSettings::write(const data::cfg::Key& key, const QString& value)
{
    base::IniFile ini(data::configIniPath());
    return data::cfg::write(ini, key, value);
}

bool SystemSettings::write(const data::cfg::Key& key, int value)
{
    return write(key, QString::number(value));
}

SystemSettings& settings()
{
    static SystemSettings instance;
    return instance;
}

} // namespace shell
