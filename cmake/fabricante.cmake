# Dados do fabricante, num só lugar: a política de conteúdo, a interface (tela Sobre) e o pacote
# Debian usam estes valores. O site é a única origem fora do computador que a página pode chamar.
set(MARVU_SITE "https://www.marvutec.com.br" CACHE STRING "Site do fabricante (verificação de versão e avisos)")
set(MARVU_EMPRESA "Marvutec" CACHE STRING "Nome da empresa que faz o programa")
set(MARVU_CNPJ "12.345.678/0001-90" CACHE STRING "CNPJ da empresa")
set(MARVU_EMAIL "contato@marvutec.com.br" CACHE STRING "E-mail de contato do fabricante")
set(MARVU_TELEFONE "(11) 9 4000-1234" CACHE STRING "Telefone do WhatsApp do fabricante, como é mostrado")
set(MARVU_WHATSAPP "https://wa.me/5511940001234" CACHE STRING "Link de conversa no WhatsApp do fabricante")
