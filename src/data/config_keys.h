#pragma once
// Every key of config.ini, named once: section and key as the file spells them.

#include "platform/base/ini_file.h"

#include <QString>

namespace data::cfg {

struct Key {
    const char* section;
    const char* name;

    QString sectionName() const { return QString::fromLatin1(section); }
    QString keyName() const { return QString::fromLatin1(name); }
};

// A key of an open config.ini (base::IniFile) by its name here.
inline QString read(const base::IniFile& ini, const Key& key, const QString& fallback = QString())
{
    return ini.readString(key.sectionName(), key.keyName(), fallback);
}
inline int readInt(const base::IniFile& ini, const Key& key, int fallback = 0)
{
    return ini.readInteger(key.sectionName(), key.keyName(), fallback);
}
inline bool readBool(const base::IniFile& ini, const Key& key, bool fallback = false)
{
    return ini.readBool(key.sectionName(), key.keyName(), fallback);
}
inline bool write(base::IniFile& ini, const Key& key, const QString& value)
{
    return ini.writeString(key.sectionName(), key.keyName(), value);
}
inline bool writeBool(base::IniFile& ini, const Key& key, bool value)
{
    return ini.writeBool(key.sectionName(), key.keyName(), value);
}

// [BANCO]
inline constexpr Key TIPO_SYS{"BANCO", "TIPO_SYS"};
inline constexpr Key CAMINHO_BD_MAQ{"BANCO", "CAMINHO_BD_MAQ"};
inline constexpr Key CAMINHO_BD_SERV{"BANCO", "CAMINHO_BD_SERV"};
inline constexpr Key SERVIDOR{"BANCO", "SERVIDOR"};
inline constexpr Key CAMINHOF_BD_MAQ{"BANCO", "CAMINHOF_BD_MAQ"};
// Seconds a database server may stay silent: past them a connection attempt
// is reported and an operation's wait is the operator's call (absent: 8).
inline constexpr Key ESPERA_SERVIDOR{"BANCO", "ESPERA_SERVIDOR"};
// [IMPRESSAO]
inline constexpr Key USAR_IMPRI{"IMPRESSAO", "USAR_IMPRI"};
inline constexpr Key LIMITE_ESQ{"IMPRESSAO", "LIMITE_ESQ"};
inline constexpr Key LIMITE_SUP{"IMPRESSAO", "LIMITE_SUP"};
inline constexpr Key TAM_FONTE{"IMPRESSAO", "TAM_FONTE"};
inline constexpr Key TIPO_PAPEL{"IMPRESSAO", "TIPO_PAPEL"};
inline constexpr Key IMPRI_VIAS{"IMPRESSAO", "IMPRI_VIAS"};
inline constexpr Key IMPRI_END{"IMPRESSAO", "IMPRI_END"};
inline constexpr Key MENSAGEM{"IMPRESSAO", "MENSAGEM"};
// [IMPRESSORA]
inline constexpr Key IMPRESSORA_PADRAO{"IMPRESSORA", "PADRAO"};
inline constexpr Key IMPRESSORA_COMPROVANTE{"IMPRESSORA", "COMPROVANTE"};
inline constexpr Key IMPRESSORA_CARNE{"IMPRESSORA", "CARNE"};
inline constexpr Key IMPRESSORA_RELATORIO{"IMPRESSORA", "RELATORIO"};
// [EXTRA]
inline constexpr Key AVISO_APAGAR{"EXTRA", "AVISO_APAGAR"};
inline constexpr Key TIPOVCARTAO{"EXTRA", "TIPOVCARTAO"};
inline constexpr Key TIPOVCHEQUE{"EXTRA", "TIPOVCHEQUE"};
inline constexpr Key VD{"EXTRA", "VD"};
inline constexpr Key VD_PESQAVAP{"EXTRA", "VD_PESQAVAP"};
inline constexpr Key EST_ZERO{"EXTRA", "EST_ZERO"};
inline constexpr Key USAR_VENC{"EXTRA", "USAR_VENC"};
// [EXTRAII]
inline constexpr Key ID_CLIENTE{"EXTRAII", "ID_CLIENTE"};
inline constexpr Key CARTAO_EM_CX{"EXTRAII", "CARTAO_EM_CX"};
inline constexpr Key END_ENTREGA_SEMPRE{"EXTRAII", "end_entrega_sempre"};
inline constexpr Key MON{"EXTRAII", "MON"};
// [IMAGEM]
inline constexpr Key PLANO_F{"IMAGEM", "PLANO_F"};
inline constexpr Key PLANO_IMG_EXT{"IMAGEM", "PLANO_IMG.EXT"};
// Folder of the product photos; empty: "imagem" beside the database.
inline constexpr Key PASTA_FOTOS{"IMAGEM", "PASTA_FOTOS"};
// Web address in the footer line of every mass e-mail; empty: the maker's.
inline constexpr Key SITE_RODAPE_EMAIL{"EMAIL", "SITE_RODAPE"};

} // namespace data::cfg
