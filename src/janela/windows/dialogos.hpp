#pragma once
// Os serviços de plataforma da janela do Windows: seletores de arquivo, caixa de mensagem e
// abrir endereço, nativos do Win32, donos da janela do navegador quando ela é achada.
#include <windows.h>

#include <functional>

#include "despacho/servicos.hpp"

// `dono`: a janela sobre a qual os diálogos abrem (nula antes de ela aparecer).
Servicos servicos_windows(std::function<HWND()> dono);
