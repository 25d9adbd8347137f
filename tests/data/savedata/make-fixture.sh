#!/bin/sh
# Builds fixture.sav with openssl alone, independently of the code under test: the frame is
# the 8-byte little-endian cipher length, AES-128-CBC (PKCS#7) of the JSON text, then eight
# zero bytes. The key and IV are those of the test save class in SaveDataTest.cpp.
set -eu
cd "$(dirname "$0")"
KEY=000102030405060708090a0b0c0d0e0f
IV=f0e1d2c3b4a5968778695a4b3c2d1e0f
# Members out of declaration order, an unknown member and a foreign "$type": a reader must
# take the members by name and build the class it was asked for.
printf '%s' '{"$type":"Some.Other.Type, OtherModule","Extra":[1,2],"Name":"fixture \u00e9","Flag":true,"Count":-42,"Small":7,"Items":{"$type":"Another.Dictionary, Elsewhere","gold":12,"on":false,"title":"x"}}' > fixture.json
openssl enc -aes-128-cbc -K "$KEY" -iv "$IV" -in fixture.json -out fixture.cipher
LENGTH=$(wc -c < fixture.cipher)
{
  i=0; n=$LENGTH
  while [ $i -lt 8 ]; do printf "\\$(printf '%03o' $((n % 256)))"; n=$((n / 256)); i=$((i + 1)); done
  cat fixture.cipher
  printf '\000\000\000\000\000\000\000\000'
} > fixture.sav
rm fixture.cipher
